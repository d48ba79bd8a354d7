/*
 * Sends the unit-review and plan-review requests, one POST per method. A method packs its
 * arguments into a JSON body and passes it to an inherited helper chosen by the reply it expects:
 * postData for one bean, postList for a list, postBase for the bare envelope. Only getReviewType
 * awaits the reply itself, because its data is a plain number and no bean. Nothing is kept between
 * calls, so the book, the day and the position in a list come in with each call.
 */
#include "features/wordbook/data/repositories/review_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;

namespace {

// The body of the four deep-review lists by id.
Json reviewIdListBody(qint64 bookId, qint64 bookType, const std::vector<qint64> &idList, qint64 studyDay)
{
    // wordIdArray copies the ids into the body, so nothing here refers to the caller's vector
    // afterwards. Ids {7, 9} for book 3, type 1, day 20 give {"bookId": 3, "bookType": 1,
    // "idList": [7, 9], "studyDay": 20}; an empty vector still sends the key, as [].
    return Json{{"bookId", bookId}, {"bookType", bookType}, {"idList", wordIdArray(idList)}, {"studyDay", studyDay}};
}

} // namespace

QCoro::Task<core::DataResponse<TodayHomeReviewBean>> ReviewRepositoryMixin::getTodayHomeReview(qint64 bookId)
{
    return postData<TodayHomeReviewBean>(QStringLiteral("userDailyLearn/getTodayHomeReview"), Json{{"bookId", bookId}});
}

QCoro::Task<core::DataResponse<ReviewDateListBean>> ReviewRepositoryMixin::getReviewDateList(qint64 bookId)
{
    return postData<ReviewDateListBean>(QStringLiteral("userDailyLearn/getReviewDateList"), Json{{"bookId", bookId}});
}

// Fetches one page of at most the fixed size asked for, 15. The position lives with the caller: no
// cursor is stored here, so each further page needs its own lastDataId.
QCoro::Task<core::DataResponse<ReviewPageBean>> ReviewRepositoryMixin::getReviewList(qint64 bookId, qint64 studyDay,
                                                                                     qint64 lastDataId)
{
    return postData<ReviewPageBean>(
        QStringLiteral("userDailyLearn/getReviewList"),
        Json{{"bookId", bookId}, {"studyDay", studyDay}, {"pageSize", 15}, {"lastDataId", lastDataId}});
}

QCoro::Task<core::DataResponse<qint64>> ReviewRepositoryMixin::getReviewType(qint64 studyDay)
{
    Json body{{"studyDay", studyDay}};
    // postObject hands back the whole envelope, which raw below needs together with its own
    // decoder. If the request or the object check throws, the exception leaves through the
    // returned task and raw is not reached.
    Json envelope = co_await postObject(QStringLiteral("userDailyLearn/getReviewType"), std::move(body));
    co_return core::DataResponse<qint64>::raw(envelope, [](const Json &data) {
        return platform::fromJsonValue<qint64>(data);
    });
}

// Takes studyDay before bookType, while the methods by id list take bookType second and studyDay
// last. All are qint64, so swapped arguments compile without a warning and only the request is
// wrong.
QCoro::Task<core::DataResponse<UserReviewResultBean>>
ReviewRepositoryMixin::loadUserReviewWords(qint64 bookId, qint64 studyDay, qint64 bookType)
{
    return postData<UserReviewResultBean>(QStringLiteral("userDailyLearn/loadUserReviewWords"),
                                          Json{{"bookId", bookId}, {"studyDay", studyDay}, {"bookType", bookType}});
}

// This is no coroutine: it returns the helper's task, and idList is destroyed on return. That
// works because reviewIdListBody has copied the ids by then.
QCoro::Task<core::DataResponse<UserReviewResultBean>>
ReviewRepositoryMixin::userReviewWordsStudy(qint64 bookId, qint64 bookType, std::vector<qint64> idList, qint64 studyDay)
{
    return postData<UserReviewResultBean>(QStringLiteral("userDailyLearn/userReviewWordsStudy"),
                                          reviewIdListBody(bookId, bookType, idList, studyDay));
}

// Sends the same body as userReviewWordsStudy to another path, and the reply's data is read as a
// list instead of one bean. A change to reviewIdListBody reaches both, and their two plan-review
// counterparts.
QCoro::Task<core::ListResponse<FastQuestionsBean>>
ReviewRepositoryMixin::userReviewFastListById(qint64 bookId, qint64 bookType, std::vector<qint64> idList,
                                              qint64 studyDay)
{
    return postList<FastQuestionsBean>(QStringLiteral("userDailyLearn/userReviewFastListById"),
                                       reviewIdListBody(bookId, bookType, idList, studyDay));
}

QCoro::Task<core::DataResponse<BookWordDetailBean>>
ReviewRepositoryMixin::userReviewWordDetail(qint64 bookId, std::optional<qint64> bookType, qint64 pageSize,
                                            qint64 studyDay, qint64 wordsBasicId)
{
    Json body{{"bookId", bookId}};
    // Without a value the key is left out altogether, not sent as null or 0. It is added here,
    // before pageSize, to follow the key order that the header notes.
    if (bookType)
        body["bookType"] = *bookType;
    body["pageSize"] = pageSize;
    body["studyDay"] = studyDay;
    body["wordsBasicId"] = wordsBasicId;
    return postData<BookWordDetailBean>(QStringLiteral("userDailyLearn/userReviewWordDetail"), std::move(body));
}

QCoro::Task<core::ListResponse<UserReviewWordTopBean>> ReviewRepositoryMixin::userReviewDetailTopList(qint64 bookId,
                                                                                                      qint64 studyDay)
{
    return postList<UserReviewWordTopBean>(QStringLiteral("userDailyLearn/userReviewDetailTopList"),
                                           Json{{"bookId", bookId}, {"studyDay", studyDay}});
}

// Has a wordsType that loadUserReviewWords lacks, placed between studyDay and bookType. Code moved
// from one call to the other must therefore not keep its third argument as it is.
QCoro::Task<core::DataResponse<UserReviewResultBean>>
ReviewRepositoryMixin::loadUserPlanReviewWords(qint64 bookId, qint64 studyDay, qint64 wordsType, qint64 bookType)
{
    return postData<UserReviewResultBean>(
        QStringLiteral("userBookPlanReview/loadUserPlanReviewWords"),
        Json{{"bookId", bookId}, {"studyDay", studyDay}, {"wordsType", wordsType}, {"bookType", bookType}});
}

// Differs from userReviewWordsStudy only in the path; body and reply type are the same.
QCoro::Task<core::DataResponse<UserReviewResultBean>>
ReviewRepositoryMixin::userPlanReviewWordsStudy(qint64 bookId, qint64 bookType, std::vector<qint64> idList,
                                                qint64 studyDay)
{
    return postData<UserReviewResultBean>(QStringLiteral("userBookPlanReview/userPlanReviewWordsStudy"),
                                          reviewIdListBody(bookId, bookType, idList, studyDay));
}

QCoro::Task<core::ListResponse<FastQuestionsBean>>
ReviewRepositoryMixin::userPlanReviewFastListById(qint64 bookId, qint64 bookType, std::vector<qint64> idList,
                                                  qint64 studyDay)
{
    return postList<FastQuestionsBean>(QStringLiteral("userBookPlanReview/userPlanReviewFastListById"),
                                       reviewIdListBody(bookId, bookType, idList, studyDay));
}

// Unlike userReviewWordDetail, it sends bookType in every call and gives the caller no say in
// pageSize, which is fixed at 0.
QCoro::Task<core::DataResponse<BookWordDetailBean>>
ReviewRepositoryMixin::userPlanReviewWordDetail(qint64 bookId, qint64 bookType, qint64 studyDay, qint64 wordsBasicId)
{
    return postData<BookWordDetailBean>(QStringLiteral("userBookPlanReview/userPlanReviewWordDetail"),
                                        Json{{"bookId", bookId},
                                             {"bookType", bookType},
                                             {"pageSize", 0},
                                             {"studyDay", studyDay},
                                             {"wordsBasicId", wordsBasicId}});
}

// Reports words as reviewed and returns only the envelope's base fields, since there is no bean to
// decode. It builds its own body because the ids go under wordsBasicIdList, not the idList that
// reviewIdListBody writes. An empty vector is not filtered out: the request still goes out with
// [].
QCoro::Task<core::ResponseBase> ReviewRepositoryMixin::addPlanReviewedWord(qint64 bookId, qint64 bookType,
                                                                           qint64 studyDay,
                                                                           std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userBookPlanReview/addPlanReviewedWord"),
                    Json{{"bookId", bookId},
                         {"bookType", bookType},
                         {"studyDay", studyDay},
                         {"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

} // namespace movra::features::wordbook
