/*
 * Builds the requests for the fast-learning cards, the end-of-exercise marks and the study
 * records, and reads the marks into a map by word id. The card methods hand their path and
 * parameters straight to the inherited list calls. For the marks, fetchFastQuestionsEndIdMap picks
 * a path with a body or a query, and postEndMap or getEndMap sends it and passes the reply to
 * readFastQuestionsEndMap. The methods keep no state between calls; they share only the constant
 * card flags.
 */
#include "features/wordbook/data/repositories/fast_learning_repository_mixin.h"

#include "features/wordbook/data/repositories/exercise_list_flags.h"

// The wire values only; nothing of the router library is linked.
#include "router/route_enums.h"

#include <charconv>
#include <string>

namespace movra::features::wordbook {

using platform::Json;
using platform::QueryParams;
using Cards = FastLearningRepositoryMixin::Cards;
using EndMap = FastLearningRepositoryMixin::EndMap;

namespace {

// The fixed flags of the card lists.
constexpr ExerciseListFlags kFastCardFlags{};

// The query of the GET card lists that carry flags: the three flags, then one key of the caller's.
// fastCardQuery("bookId", 7) gives spellFlg=1, useOptions=0, splitFlag=1, bookId=7. The flag
// values are the defaults of ExerciseListFlags, so changing a default there changes these requests
// too. The key is read as Latin-1.
QueryParams fastCardQuery(const char *lastKey, qint64 lastValue)
{
    return {{QStringLiteral("spellFlg"), Json(kFastCardFlags.spellFlg)},
            {QStringLiteral("useOptions"), Json(kFastCardFlags.useOptions)},
            {QStringLiteral("splitFlag"), Json(kFastCardFlags.splitFlag)},
            {QString::fromLatin1(lastKey), Json(lastValue)}};
}

// The query without flags, used by the studied cards and by the end maps of the collected, wrong
// and studied words.
QueryParams wordsTypeQuery(qint64 wordsType)
{
    return {{QStringLiteral("wordsType"), Json(wordsType)}};
}

// constexpr so that it can stand in a case label, which lets a switch over a plain qint64 name the
// enumerators and still send unknown numbers to default.
constexpr qint64 wireValueOf(router::FastSelectType type)
{
    return static_cast<qint64>(type);
}

// Accepts a key only when the whole of it is one base-10 number that fits qint64: "12" gives 12,
// while "12a", " 12", "+12" and an empty key give nullopt.
std::optional<qint64> decimalWordId(const std::string &key)
{
    qint64 value = 0;
    const char *end = key.data() + key.size();
    const auto [at, error] = std::from_chars(key.data(), end, value, 10);
    // from_chars succeeds on a numeric prefix, so without the comparison with end "12a" would pass
    // as 12.
    if (key.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

} // namespace

// The number goes into the message because the type alone doesn't tell which source was asked for.
UnsupportedExerciseSourceError::UnsupportedExerciseSourceError(qint64 selectType)
    : std::logic_error("未支持的练习完成 selectType: " + std::to_string(selectType))
{
}

QCoro::Task<Cards> FastLearningRepositoryMixin::getUserStudyFastQuestionsList(qint64 wordsType)
{
    // Like the other card methods this is no coroutine: the query or body is built at the call,
    // and the task of the inherited request is returned as it is.
    return getList<FastQuestionsBean>(QStringLiteral("userStudyWord/getUserStudyFastQuestionsList"),
                                      wordsTypeQuery(wordsType));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::getUserMasterFastQuestionsList()
{
    return getList<FastQuestionsBean>(QStringLiteral("userMasterWord/getUserMasterFastQuestionsList"));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::sceneBookFastQuestionsList(qint64 bookId)
{
    return getList<FastQuestionsBean>(QStringLiteral("sceneBook/sceneBookFastQuestionsList"),
                                      fastCardQuery("bookId", bookId));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userBookStudyFastQuestionsList(qint64 bookId, qint64 wordsType)
{
    // The POST lists carry the flags in the body, after the source's own keys, where the GET lists
    // put them in the query.
    return postList<FastQuestionsBean>(
        QStringLiteral("bookStudy/userBookStudyFastQuestionsList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"wordsType", wordsType}}, kFastCardFlags));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::bookWordExamFastQuestionsList(qint64 bookId, qint64 wordsType,
                                                                             qint64 frequencyNumType,
                                                                             qint64 frequencyType)
{
    // No flags are sent here or by getBookUnitFastQuestionsList; the other POST card lists add
    // them.
    return postList<FastQuestionsBean>(QStringLiteral("wordExam/bookWordExamFastQuestionsList"),
                                       Json{{"bookId", bookId},
                                            {"wordsType", wordsType},
                                            {"frequencyNumType", frequencyNumType},
                                            {"frequencyType", frequencyType}});
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userWrongFastQuestionsList(qint64 wordsType)
{
    return getList<FastQuestionsBean>(QStringLiteral("userWrongWord/userWrongFastQuestionsList"),
                                      fastCardQuery("wordsType", wordsType));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userPlanReviewFastQuestionsList(qint64 bookId, QString studyDay,
                                                                               qint64 bookType)
{
    // studyDay goes out as a JSON string and is not checked, so "3" is sent as "3". The word list
    // that fetchExerciseWords requests for the same source converts the day to a number first.
    return postList<FastQuestionsBean>(
        QStringLiteral("userBookPlanReview/userPlanReviewFastQuestionsList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"studyDay", studyDay.toStdString()}, {"bookType", bookType}},
                              kFastCardFlags));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userBookPlanFastQuestionsList(qint64 bookId, qint64 bookType)
{
    return postList<FastQuestionsBean>(
        QStringLiteral("userBookPlan/userBookPlanFastQuestionsList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"bookType", bookType}}, kFastCardFlags));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userReviewFastQuestionsList(qint64 bookId, QString studyDay)
{
    return postList<FastQuestionsBean>(
        QStringLiteral("userDailyLearn/userReviewFastQuestionsList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"studyDay", studyDay.toStdString()}}, kFastCardFlags));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::userSelfBookFastQuestionsList(qint64 bookId, qint64 unitId)
{
    return postList<FastQuestionsBean>(
        QStringLiteral("userSelfBookV2/userSelfBookFastQuestionsList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"unitId", unitId}}, kFastCardFlags));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::getUserCollectFastQuestionsList(qint64 wordsType)
{
    return getList<FastQuestionsBean>(QStringLiteral("userCollectWordV2/getUserCollectFastQuestionsList"),
                                      fastCardQuery("wordsType", wordsType));
}

QCoro::Task<Cards> FastLearningRepositoryMixin::getBookUnitFastQuestionsList(qint64 bookId, qint64 wordsType,
                                                                            qint64 courseId)
{
    return postList<FastQuestionsBean>(QStringLiteral("bookV2/getBookUnitFastQuestionsList"),
                                       Json{{"bookId", bookId}, {"wordsType", wordsType}, {"courseId", courseId}});
}

// Reads an object such as {"12": {...}, "30": {...}} into a map with the keys 12 and 30. An empty
// object gives an empty map. One bad key or value throws, so a caller never gets a partly filled
// map.
FastQuestionsEndMap FastLearningRepositoryMixin::readFastQuestionsEndMap(const Json &data)
{
    if (!data.is_object())
        throw platform::JsonTypeError(std::string("expected an object of word ids, got ") + data.type_name());
    FastQuestionsEndMap map;
    for (const auto &[key, value] : data.items()) {
        // JSON object keys are texts, so the id has to be parsed back into a number.
        const std::optional<qint64> id = decimalWordId(key);
        if (!id)
            throw platform::JsonTypeError("a word id key that is not a decimal integer", key);
        try {
            // Different texts can name the same id, as "7" and "07" do; the entry visited later
            // then replaces the earlier one.
            map.insert_or_assign(*id, FastQuestionsEndBean::fromJson(value));
        } catch (const platform::JsonTypeError &error) {
            // The bean's error knows nothing of the entry it was read from, so the key is added
            // before it goes on. Only JsonTypeError is caught; other exceptions pass unchanged.
            throw error.inside(key);
        }
    }
    return map;
}

// A coroutine, unlike the card methods, because the reply must be awaited before it can be read.
// path and body are taken by value, so they live in its frame and don't depend on the caller's
// variables; the repository itself must outlive the task.
QCoro::Task<EndMap> FastLearningRepositoryMixin::postEndMap(QString path, Json body) const
{
    Json envelope = co_await postObject(std::move(path), std::move(body), EmptyReply::asEmptyObject);
    co_return EndMap::raw(envelope, &FastLearningRepositoryMixin::readFastQuestionsEndMap);
}

QCoro::Task<EndMap> FastLearningRepositoryMixin::getEndMap(QString path, QueryParams query) const
{
    // The same empty-reply mode and reader as in postEndMap, so a GET and a POST source give the
    // same kind of result.
    Json envelope = co_await getObject(std::move(path), std::move(query), EmptyReply::asEmptyObject);
    co_return EndMap::raw(envelope, &FastLearningRepositoryMixin::readFastQuestionsEndMap);
}

QCoro::Task<EndMap> FastLearningRepositoryMixin::fetchFastQuestionsEndIdMap(FastQuestionsEndParams p)
{
    const std::string studyDay = p.studyDay.toStdString();
    // A POST body, or a GET with this query when the body stays null.
    QString path;
    // Starts as null, and that is what marks a GET further down. A branch therefore sets either
    // body or query, not both.
    Json body;
    QueryParams query;
    // selectType is a plain number here, so it may hold a value that no enumerator has.
    switch (p.selectType) {
    case wireValueOf(router::FastSelectType::bookUnit):
        path = QStringLiteral("bookV2/getBookUnitFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"courseId", p.courseId}, {"wordsType", p.wordsType}};
        break;
    case wireValueOf(router::FastSelectType::collect):
        path = QStringLiteral("userCollectWordV2/getUserCollectFastQuestionsEndIdMap");
        // Only wordsType is sent, without the flags that the card list of the collected words
        // carries.
        query = wordsTypeQuery(p.wordsType);
        break;
    case wireValueOf(router::FastSelectType::selfBook):
        path = QStringLiteral("userSelfBookV2/userSelfBookFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"unitId", p.unitId}};
        break;
    case wireValueOf(router::FastSelectType::review):
        path = QStringLiteral("userDailyLearn/userReviewFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"studyDay", studyDay}};
        break;
    case wireValueOf(router::FastSelectType::plan):
        path = QStringLiteral("userBookPlan/userBookPlanFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"bookType", p.bookType}};
        break;
    case wireValueOf(router::FastSelectType::planReview):
        path = QStringLiteral("userBookPlanReview/userPlanReviewFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"studyDay", studyDay}, {"bookType", p.bookType}};
        break;
    case wireValueOf(router::FastSelectType::wrong):
        path = QStringLiteral("userWrongWord/userWrongFastQuestionsEndIdMap");
        query = wordsTypeQuery(p.wordsType);
        break;
    case wireValueOf(router::FastSelectType::exam):
        path = QStringLiteral("wordExam/bookWordExamFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId},
                    {"frequencyNumType", p.frequencyNumType},
                    {"frequencyType", p.frequencyType},
                    {"wordsType", p.wordsType}};
        break;
    case wireValueOf(router::FastSelectType::bookStudy):
        path = QStringLiteral("bookStudy/userBookStudyFastQuestionsEndIdMap");
        body = Json{{"bookId", p.bookId}, {"wordsType", p.wordsType}};
        break;
    case wireValueOf(router::FastSelectType::master):
        // Neither body nor query is set: the request goes out as a GET without parameters.
        path = QStringLiteral("userMasterWord/getUserMasterFastQuestionsEndIdMap");
        break;
    case wireValueOf(router::FastSelectType::study):
        path = QStringLiteral("userStudyWord/getUserStudyFastQuestionsEndIdMap");
        query = wordsTypeQuery(p.wordsType);
        break;
    default:
        // Thrown inside a coroutine, so it surfaces when the task is awaited, not at the call. A
        // source added to FastSelectType ends here until it gets a case of its own.
        throw UnsupportedExerciseSourceError(p.selectType);
    }
    // Null and an empty object differ here. A source that has to POST without parameters must set
    // body to Json::object(), or it would be sent as a GET.
    if (body.is_null())
        co_return co_await getEndMap(std::move(path), std::move(query));
    co_return co_await postEndMap(std::move(path), std::move(body));
}

QCoro::Task<EndMap> FastLearningRepositoryMixin::selectWordsEndIdMap(std::vector<qint64> wordsBasicIdList)
{
    // The ids alone define the request, so no selectType is needed. An empty list is sent like any
    // other.
    return postEndMap(QStringLiteral("bookUnit/selectWordsEndIdMap"),
                      Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

// This and the other study-record writes return the plain reply without data, and none of them
// skips the request when the list is empty.
QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addLearnWord(std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userDailyLearn/addLearnWord"),
                    Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addReviewedWord(std::vector<qint64> wordsBasicIdList,
                                                                             std::optional<qint64> studyDay)
{
    Json body = Json::object();
    // The test is for presence, not for the value: a studyDay of 0 is still sent, and nullopt
    // leaves the key out instead of sending null. The day is a number here, while the card and
    // end-map requests send it as text.
    if (studyDay)
        body["studyDay"] = *studyDay;
    body["wordsBasicIdList"] = wordIdArray(wordsBasicIdList);
    return postBase(QStringLiteral("userDailyLearn/addReviewedWord"), std::move(body));
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addBookPlanIdList(qint64 bookId, qint64 bookType,
                                                                               std::vector<qint64> wordsBasicIdList)
{
    // bookId and bookType go along with the ids, since the words are recorded under a book's plan;
    // the other writes name no book.
    return postBase(QStringLiteral("userBookPlan/addBookPlanIdList"),
                    Json{{"bookId", bookId}, {"bookType", bookType}, {"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addUserWrongWord(std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userWrongWord/addUserWrongWord"),
                    Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

} // namespace movra::features::wordbook
