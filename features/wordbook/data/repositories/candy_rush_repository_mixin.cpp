/*
 * Fetches the boards of the matching game, one server route per word source. Each method packs its
 * arguments into a JSON object, posts it and returns the task that will give the board, so errors
 * reach whoever awaits that task. The methods are plain functions, not coroutines: the body holds
 * its own values before they return, and nothing in it points at their parameters. The Board alias
 * above them is needed because a return type is read before the class scope opens.
 */
#include "features/wordbook/data/repositories/candy_rush_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;
using Board = CandyRushRepositoryMixin::Board;
using Ids = CandyRushRepositoryMixin::Ids;

// The source is given by the route alone: no book is named, only the matched words and the words
// type.
QCoro::Task<Board> CandyRushRepositoryMixin::userStudyWordsCrush(Ids idList, qint64 wordsType)
{
    return postData<WordsCrushResult>(QStringLiteral("userStudyWord/userStudyWordsCrush"),
                                      Json{{"idList", wordIdArray(idList)}, {"wordsType", wordsType}});
}

// The smallest body here. The double braces matter even for one pair, as they make an object with
// the key idList and not a bare list.
QCoro::Task<Board> CandyRushRepositoryMixin::userMasterWordsCrush(Ids idList)
{
    return postData<WordsCrushResult>(QStringLiteral("userMasterWord/userMasterWordsCrush"),
                                      Json{{"idList", wordIdArray(idList)}});
}

// wordsType comes before bookId here but after idList in getBookStudyWordsCrush. Both are qint64,
// so a swapped pair compiles and is sent under the wrong keys.
QCoro::Task<Board> CandyRushRepositoryMixin::sceneBookWordsCrush(qint64 wordsType, qint64 bookId, Ids idList)
{
    return postData<WordsCrushResult>(QStringLiteral("sceneBook/sceneBookWordsCrush"),
                                      Json{{"wordsType", wordsType}, {"bookId", bookId}, {"idList", wordIdArray(idList)}});
}

QCoro::Task<Board> CandyRushRepositoryMixin::getBookStudyWordsCrush(Ids idList, qint64 wordsType, qint64 bookId)
{
    return postData<WordsCrushResult>(QStringLiteral("bookStudy/getBookStudyWordsCrush"),
                                      Json{{"idList", wordIdArray(idList)}, {"wordsType", wordsType}, {"bookId", bookId}});
}

// Four qint64 arguments stand in a row, and the compiler cannot tell them apart; check a call
// against this order: frequencyNumType, frequencyType, wordsType, bookId.
QCoro::Task<Board> CandyRushRepositoryMixin::getBookWordExamCrush(Ids idList, qint64 frequencyNumType,
                                                                  qint64 frequencyType, qint64 wordsType,
                                                                  qint64 bookId)
{
    return postData<WordsCrushResult>(QStringLiteral("wordExam/getBookWordExamCrush"),
                                      Json{{"idList", wordIdArray(idList)},
                                           {"frequencyNumType", frequencyNumType},
                                           {"frequencyType", frequencyType},
                                           {"wordsType", wordsType},
                                           {"bookId", bookId}});
}

// studyDay is sent as the text it came as, without parsing. An empty day is still sent, as "", and
// the key is not left out.
QCoro::Task<Board> CandyRushRepositoryMixin::userWrongWordsCrush(qint64 bookId, Ids idList, QString studyDay,
                                                                 qint64 wordsType)
{
    return postData<WordsCrushResult>(QStringLiteral("userWrongWord/userWrongWordsCrush"),
                                      Json{{"bookId", bookId},
                                           {"idList", wordIdArray(idList)},
                                           {"studyDay", studyDay.toStdString()},
                                           {"wordsType", wordsType}});
}

// Takes a bookType where userWrongWordsCrush, with the same argument layout, takes a wordsType;
// the two calls look alike but fill different keys.
QCoro::Task<Board> CandyRushRepositoryMixin::userPlanReviewWordsCrush(qint64 bookId, Ids idList, QString studyDay,
                                                                      qint64 bookType)
{
    return postData<WordsCrushResult>(QStringLiteral("userBookPlanReview/userPlanReviewWordsCrush"),
                                      Json{{"bookId", bookId},
                                           {"idList", wordIdArray(idList)},
                                           {"studyDay", studyDay.toStdString()},
                                           {"bookType", bookType}});
}

// The plan board needs no day, so bookType directly follows the matched words.
QCoro::Task<Board> CandyRushRepositoryMixin::userBookPlanWordsCrush(qint64 bookId, Ids idList, qint64 bookType)
{
    return postData<WordsCrushResult>(QStringLiteral("userBookPlan/userBookPlanWordsCrush"),
                                      Json{{"bookId", bookId}, {"idList", wordIdArray(idList)}, {"bookType", bookType}});
}

// Sends the day but no type of any sort, unlike the other boards that take a day.
QCoro::Task<Board> CandyRushRepositoryMixin::userReviewWordsCrush(qint64 bookId, Ids idList, QString studyDay)
{
    return postData<WordsCrushResult>(
        QStringLiteral("userDailyLearn/userReviewWordsCrush"),
        Json{{"bookId", bookId}, {"idList", wordIdArray(idList)}, {"studyDay", studyDay.toStdString()}});
}

// The route says getSelfBookWordsCrush, without the "Unit" of the method name; unitId in the body
// is what narrows the request to a unit.
QCoro::Task<Board> CandyRushRepositoryMixin::getSelfUnitBookWordsCrush(qint64 bookId, Ids idList, qint64 unitId)
{
    return postData<WordsCrushResult>(QStringLiteral("userSelfBookV2/getSelfBookWordsCrush"),
                                      Json{{"bookId", bookId}, {"idList", wordIdArray(idList)}, {"unitId", unitId}});
}

// The body is the same as in userStudyWordsCrush, so only the route tells the server which words
// are meant.
QCoro::Task<Board> CandyRushRepositoryMixin::userCollectWordsCrush(Ids idList, qint64 wordsType)
{
    return postData<WordsCrushResult>(QStringLiteral("userCollectWordV2/userCollectWordsCrush"),
                                      Json{{"idList", wordIdArray(idList)}, {"wordsType", wordsType}});
}

// Both ids come before the list, book first and then course, and a swap would compile.
QCoro::Task<Board> CandyRushRepositoryMixin::getBookCourseWordsCrush(qint64 bookId, qint64 courseId, Ids idList,
                                                                     qint64 wordsType)
{
    return postData<WordsCrushResult>(
        QStringLiteral("bookV2/getBookCourseWordsCrush"),
        Json{{"bookId", bookId}, {"courseId", courseId}, {"idList", wordIdArray(idList)}, {"wordsType", wordsType}});
}

// Ids is itself a vector of qint64, so the two lists have one type and can be swapped unnoticed:
// the matched words come first, the checked words second.
QCoro::Task<Board> CandyRushRepositoryMixin::selectWordsCrushList(Ids idList, std::vector<qint64> wordsBasicIdList)
{
    return postData<WordsCrushResult>(
        QStringLiteral("bookUnit/selectWordsCrushList"),
        Json{{"idList", wordIdArray(idList)}, {"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

} // namespace movra::features::wordbook
