#pragma once

// The candy-rush boards, one per word source. idList holds the words the
// pupil has already matched in the running game. A text studyDay is the
// route's reviewDay as it came.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <vector>

namespace movra::features::wordbook {

class CandyRushRepositoryMixin : public virtual WordBookApi
{
public:
    using Board = core::DataResponse<WordsCrushResult>;
    using Ids = std::vector<qint64>;

    // {idList, wordsType}
    virtual QCoro::Task<Board> userStudyWordsCrush(Ids idList, qint64 wordsType);
    // {idList}
    virtual QCoro::Task<Board> userMasterWordsCrush(Ids idList);
    // {wordsType, bookId, idList}
    virtual QCoro::Task<Board> sceneBookWordsCrush(qint64 wordsType, qint64 bookId, Ids idList);
    // {idList, wordsType, bookId}
    virtual QCoro::Task<Board> getBookStudyWordsCrush(Ids idList, qint64 wordsType, qint64 bookId);
    // {idList, frequencyNumType, frequencyType, wordsType, bookId}
    virtual QCoro::Task<Board> getBookWordExamCrush(Ids idList, qint64 frequencyNumType, qint64 frequencyType,
                                                    qint64 wordsType, qint64 bookId);
    // {bookId, idList, studyDay (a text), wordsType}
    virtual QCoro::Task<Board> userWrongWordsCrush(qint64 bookId, Ids idList, QString studyDay, qint64 wordsType);
    // {bookId, idList, studyDay (a text), bookType}
    virtual QCoro::Task<Board> userPlanReviewWordsCrush(qint64 bookId, Ids idList, QString studyDay,
                                                        qint64 bookType);
    // {bookId, idList, bookType}
    virtual QCoro::Task<Board> userBookPlanWordsCrush(qint64 bookId, Ids idList, qint64 bookType);
    // {bookId, idList, studyDay (a text)}
    virtual QCoro::Task<Board> userReviewWordsCrush(qint64 bookId, Ids idList, QString studyDay);
    // {bookId, idList, unitId}
    virtual QCoro::Task<Board> getSelfUnitBookWordsCrush(qint64 bookId, Ids idList, qint64 unitId);
    // {idList, wordsType}
    virtual QCoro::Task<Board> userCollectWordsCrush(Ids idList, qint64 wordsType);
    // {bookId, courseId, idList, wordsType}
    virtual QCoro::Task<Board> getBookCourseWordsCrush(qint64 bookId, qint64 courseId, Ids idList, qint64 wordsType);
    // The checked words: {idList, wordsBasicIdList}
    virtual QCoro::Task<Board> selectWordsCrushList(Ids idList, std::vector<qint64> wordsBasicIdList);
};

} // namespace movra::features::wordbook
