#pragma once

// The walkman playlists, one per word source, and the daily-task report.
// A text studyDay is the route's reviewDay as it came.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <vector>

namespace movra::features::wordbook {

class WalkmanRepositoryMixin : public virtual WordBookApi
{
public:
    using Playlist = core::ListResponse<BookWordsWalkmanItemBean>;

    // The gold-coin task that the walkman and candy rush report done.
    static constexpr qint64 kDailyTaskId = 301;

    // {sequenceType, wordsType}
    virtual QCoro::Task<Playlist> userStudyWordsWalkmanSequenceList(qint64 sequenceType, qint64 wordsType);
    // {sequenceType, wordsType}
    virtual QCoro::Task<Playlist> userMasterWordsWalkmanSequenceList(qint64 sequenceType, qint64 wordsType);
    // GET ?bookId
    virtual QCoro::Task<Playlist> sceneBookWordsWalkmanList(qint64 bookId);
    // {bookId, spellFlg: 0, useOptions: 0, wordsType}
    virtual QCoro::Task<Playlist> getUserBookStudyWordsWalkmanList(qint64 bookId, qint64 wordsType);
    // {bookId, spellFlg: 0, useOptions: 0, wordsType, frequencyNumType, frequencyType}
    virtual QCoro::Task<Playlist> bookWordExamWalkmanList(qint64 bookId, qint64 wordsType, qint64 frequencyNumType,
                                                          qint64 frequencyType);
    // {sequenceType, wordsType}
    virtual QCoro::Task<Playlist> userWrongWordsWalkmanList(qint64 sequenceType, qint64 wordsType);
    // {bookId, studyDay (a text), bookType}
    virtual QCoro::Task<Playlist> userPlanReviewWordsWalkmanList(qint64 bookId, QString studyDay, qint64 bookType);
    // {bookId, spellFlg: 0, useOptions: 0, bookType}
    virtual QCoro::Task<Playlist> userBookPlanWordsWalkmanList(qint64 bookId, qint64 bookType);
    // {bookId, studyDay (a text)}
    virtual QCoro::Task<Playlist> userReviewWordsWalkmanList(qint64 bookId, QString studyDay);
    // {bookId, unitId}
    virtual QCoro::Task<Playlist> userSelfUnitBookWalkmanList(qint64 bookId, qint64 unitId);
    // {sequenceType, wordsType}
    virtual QCoro::Task<Playlist> userCollectWordsWalkmanList(qint64 sequenceType, qint64 wordsType);
    // {courseId, bookId, wordsType}
    virtual QCoro::Task<Playlist> bookUnitWalkmanListV2(qint64 courseId, qint64 bookId, qint64 wordsType);
    // The checked words: {wordsBasicIdList, sequenceType}
    virtual QCoro::Task<Playlist> selectWordsWalkmanList(std::vector<qint64> wordsBasicIdList, qint64 sequenceType);

    // {taskId: 301}; callers ignore its failures.
    virtual QCoro::Task<core::ResponseBase> completeTaskDaily();
};

} // namespace movra::features::wordbook
