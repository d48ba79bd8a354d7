#pragma once

// The review endpoints: the unit review of a study day (userDailyLearn/) and
// the plan review (userBookPlanReview/), with the plan review's progress
// write. All POST with a JSON body in the key order noted.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

class ReviewRepositoryMixin : public virtual WordBookApi
{
public:
    // {bookId}
    virtual QCoro::Task<core::DataResponse<TodayHomeReviewBean>> getTodayHomeReview(qint64 bookId);
    // {bookId}
    virtual QCoro::Task<core::DataResponse<ReviewDateListBean>> getReviewDateList(qint64 bookId);
    // {bookId, studyDay, pageSize: 15, lastDataId}; lastDataId 0 for the first page.
    virtual QCoro::Task<core::DataResponse<ReviewPageBean>> getReviewList(qint64 bookId, qint64 studyDay,
                                                                          qint64 lastDataId);
    // {studyDay}; data must be a JSON number, cut to its integer part.
    virtual QCoro::Task<core::DataResponse<qint64>> getReviewType(qint64 studyDay);
    // {bookId, studyDay, bookType}
    virtual QCoro::Task<core::DataResponse<UserReviewResultBean>> loadUserReviewWords(qint64 bookId, qint64 studyDay,
                                                                                      qint64 bookType);
    // {bookId, bookType, idList, studyDay}
    virtual QCoro::Task<core::DataResponse<UserReviewResultBean>>
    userReviewWordsStudy(qint64 bookId, qint64 bookType, std::vector<qint64> idList, qint64 studyDay);
    // {bookId, bookType, idList, studyDay}
    virtual QCoro::Task<core::ListResponse<FastQuestionsBean>>
    userReviewFastListById(qint64 bookId, qint64 bookType, std::vector<qint64> idList, qint64 studyDay);
    // {bookId, bookType (only when given), pageSize, studyDay, wordsBasicId}
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    userReviewWordDetail(qint64 bookId, std::optional<qint64> bookType, qint64 pageSize, qint64 studyDay,
                         qint64 wordsBasicId);
    // {bookId, studyDay}
    virtual QCoro::Task<core::ListResponse<UserReviewWordTopBean>> userReviewDetailTopList(qint64 bookId,
                                                                                           qint64 studyDay);

    // {bookId, studyDay, wordsType, bookType}
    virtual QCoro::Task<core::DataResponse<UserReviewResultBean>>
    loadUserPlanReviewWords(qint64 bookId, qint64 studyDay, qint64 wordsType, qint64 bookType);
    // {bookId, bookType, idList, studyDay}
    virtual QCoro::Task<core::DataResponse<UserReviewResultBean>>
    userPlanReviewWordsStudy(qint64 bookId, qint64 bookType, std::vector<qint64> idList, qint64 studyDay);
    // {bookId, bookType, idList, studyDay}
    virtual QCoro::Task<core::ListResponse<FastQuestionsBean>>
    userPlanReviewFastListById(qint64 bookId, qint64 bookType, std::vector<qint64> idList, qint64 studyDay);
    // {bookId, bookType, pageSize: 0, studyDay, wordsBasicId}. The same path
    // as getUserPlanReviewWordDetail with another body, for the review pages.
    virtual QCoro::Task<core::DataResponse<BookWordDetailBean>>
    userPlanReviewWordDetail(qint64 bookId, qint64 bookType, qint64 studyDay, qint64 wordsBasicId);

    // {bookId, bookType, studyDay, wordsBasicIdList}
    virtual QCoro::Task<core::ResponseBase> addPlanReviewedWord(qint64 bookId, qint64 bookType, qint64 studyDay,
                                                                std::vector<qint64> wordsBasicIdList);
};

} // namespace movra::features::wordbook
