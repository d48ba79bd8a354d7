/*
 * Fetches the walkman's playlists, one method per source of words, and reports the daily task. The
 * playlists are decoded as lists of BookWordsWalkmanItemBean, through postList except for the
 * scene book, which is read with a GET. Sources that need only an order and a word type share
 * walkmanSequenceBody; the others build their body in place. The task report goes through postBase
 * and returns no list.
 */
#include "features/wordbook/data/repositories/walkman_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;
using Playlist = WalkmanRepositoryMixin::Playlist;

namespace {

// Shared by the study, master, wrong and collected word lists, so a change here alters four
// requests. Both arguments are qint64 with sequenceType first: (1, 2) gives {"sequenceType": 1,
// "wordsType": 2}.
Json walkmanSequenceBody(qint64 sequenceType, qint64 wordsType)
{
    return Json{{"sequenceType", sequenceType}, {"wordsType", wordsType}};
}

} // namespace

QCoro::Task<Playlist> WalkmanRepositoryMixin::userStudyWordsWalkmanSequenceList(qint64 sequenceType,
                                                                                qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("userStudyWord/userStudyWordsWalkmanSequenceList"),
                                              walkmanSequenceBody(sequenceType, wordsType));
}

QCoro::Task<Playlist> WalkmanRepositoryMixin::userMasterWordsWalkmanSequenceList(qint64 sequenceType,
                                                                                 qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("userMasterWord/userMasterWordsWalkmanSequenceList"),
                                              walkmanSequenceBody(sequenceType, wordsType));
}

// The one GET among the playlists: bookId travels as a query parameter, not in a body. Its value
// is wrapped in Json because the query takes key and JSON value pairs.
QCoro::Task<Playlist> WalkmanRepositoryMixin::sceneBookWordsWalkmanList(qint64 bookId)
{
    return getList<BookWordsWalkmanItemBean>(QStringLiteral("sceneBook/sceneBookWordsWalkmanList"),
                                             {{QStringLiteral("bookId"), Json(bookId)}});
}

// spellFlg and useOptions are fixed at 0, so a caller can't vary them as it can in
// userBookStudyWordExerciseList.
QCoro::Task<Playlist> WalkmanRepositoryMixin::getUserBookStudyWordsWalkmanList(qint64 bookId, qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(
        QStringLiteral("bookStudy/getUserBookStudyWordsWalkmanList"),
        Json{{"bookId", bookId}, {"spellFlg", 0}, {"useOptions", 0}, {"wordsType", wordsType}});
}

// The two fixed flags stand between bookId and wordsType, and there is no splitFlag.
// withExerciseListFlags would put the flags last and add that third key, so it doesn't fit this
// body.
QCoro::Task<Playlist> WalkmanRepositoryMixin::bookWordExamWalkmanList(qint64 bookId, qint64 wordsType,
                                                                      qint64 frequencyNumType, qint64 frequencyType)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("wordExam/bookWordExamWalkmanList"),
                                              Json{{"bookId", bookId},
                                                   {"spellFlg", 0},
                                                   {"useOptions", 0},
                                                   {"wordsType", wordsType},
                                                   {"frequencyNumType", frequencyNumType},
                                                   {"frequencyType", frequencyType}});
}

// The endpoint ends in SequenceList although the method name doesn't; search for the path when
// matching a request to this code.
QCoro::Task<Playlist> WalkmanRepositoryMixin::userWrongWordsWalkmanList(qint64 sequenceType, qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("userWrongWord/userWrongWordsWalkmanSequenceList"),
                                              walkmanSequenceBody(sequenceType, wordsType));
}

// studyDay is a text here and is sent as a JSON string, while the plan-review calls of the other
// two mixins send a number. A caller that holds a number has to convert it first.
QCoro::Task<Playlist> WalkmanRepositoryMixin::userPlanReviewWordsWalkmanList(qint64 bookId, QString studyDay,
                                                                             qint64 bookType)
{
    return postList<BookWordsWalkmanItemBean>(
        QStringLiteral("userBookPlanReview/userPlanReviewWordsWalkmanList"),
        Json{{"bookId", bookId}, {"studyDay", studyDay.toStdString()}, {"bookType", bookType}});
}

// Selects by bookType where getUserBookStudyWordsWalkmanList selects by wordsType; the fixed flags
// are the same.
QCoro::Task<Playlist> WalkmanRepositoryMixin::userBookPlanWordsWalkmanList(qint64 bookId, qint64 bookType)
{
    return postList<BookWordsWalkmanItemBean>(
        QStringLiteral("userBookPlan/userBookPlanWordsWalkmanList"),
        Json{{"bookId", bookId}, {"spellFlg", 0}, {"useOptions", 0}, {"bookType", bookType}});
}

// Needs only book and day: unlike the plan-review playlist, it sends no bookType.
QCoro::Task<Playlist> WalkmanRepositoryMixin::userReviewWordsWalkmanList(qint64 bookId, QString studyDay)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("userDailyLearn/userReviewWordsWalkmanList"),
                                              Json{{"bookId", bookId}, {"studyDay", studyDay.toStdString()}});
}

QCoro::Task<Playlist> WalkmanRepositoryMixin::userSelfUnitBookWalkmanList(qint64 bookId, qint64 unitId)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("userSelfBookV2/userSelfBookWalkmanList"),
                                              Json{{"bookId", bookId}, {"unitId", unitId}});
}

// Takes sequenceType first, the reverse of userCollectWordExerciseList, and neither argument has a
// default.
QCoro::Task<Playlist> WalkmanRepositoryMixin::userCollectWordsWalkmanList(qint64 sequenceType, qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(
        QStringLiteral("userCollectWordV2/userCollectWordsWalkmanSequenceList"),
        walkmanSequenceBody(sequenceType, wordsType));
}

// courseId comes first, ahead of bookId, in both the arguments and the body.
QCoro::Task<Playlist> WalkmanRepositoryMixin::bookUnitWalkmanListV2(qint64 courseId, qint64 bookId, qint64 wordsType)
{
    return postList<BookWordsWalkmanItemBean>(QStringLiteral("bookV2/bookCourseWordsWalkmanList"),
                                              Json{{"courseId", courseId}, {"bookId", bookId}, {"wordsType", wordsType}});
}

// The playlist is asked for by the ids alone, with no book. They are copied into the body before
// the method returns, so the by-value vector may end with the call.
QCoro::Task<Playlist> WalkmanRepositoryMixin::selectWordsWalkmanList(std::vector<qint64> wordsBasicIdList,
                                                                     qint64 sequenceType)
{
    return postList<BookWordsWalkmanItemBean>(
        QStringLiteral("bookUnit/selectWordsWalkmanList"),
        Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}, {"sequenceType", sequenceType}});
}

// Nothing is caught here: a failed request or a reply that is no object throws when the task is
// awaited. A caller that wants to ignore failures has to catch them itself.
QCoro::Task<core::ResponseBase> WalkmanRepositoryMixin::completeTaskDaily()
{
    return postBase(QStringLiteral("goods-info/completeTaskDaily"), Json{{"taskId", kDailyTaskId}});
}

} // namespace movra::features::wordbook
