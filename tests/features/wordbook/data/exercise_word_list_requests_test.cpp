// The four exercise families, one table each: key order, text against
// number studyDay, fixed flags, GETs with and without a query, and the
// choice of the end-of-exercise request by word source.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;
using test_support::expectSent;

TEST(ExerciseWordListRequestsTest, SpellingFamily)
{
    // The single number in the first two rows means different things: the study call sends it as
    // wordsType, the master call as useOptions. Where the caller names no flags, the usual set is
    // spellFlg 1, useOptions 0 and splitFlag 1, written after the other keys. The study record row
    // names two flags and leaves useOptions at its default 0. Plan review sends studyDay as the
    // number 3, while review sends the text "3". The custom wordbook path really starts its last
    // part with a capital U, so its spelling must not be evened out.
    expectSent({
        {"study: flags fixed but useOptions", [](auto &r) { await(r.userStudyWordExerciseList(1)); }, "POST",
         "userStudyWord/userStudyWordExerciseList", R"({"wordsType":1,"spellFlg":0,"useOptions":0,"splitFlag":1})"},
        {"master with options", [](auto &r) { await(r.userMasterWordExerciseList(1)); }, "POST",
         "userMasterWord/userMasterWordExerciseList", R"({"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {"scene, default flags", [](auto &r) { await(r.sceneBookWordExerciseList(8, 0)); }, "POST",
         "sceneBook/sceneBookWordExerciseList", R"({"bookId":8,"wordsType":0,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"study record, flags named",
         [](auto &r) { await(r.userBookStudyWordExerciseList(101, 2, {.spellFlg = 0, .splitFlag = 0})); }, "POST",
         "bookStudy/getUserBookStudyWordExerciseList",
         R"({"bookId":101,"wordsType":2,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"exam", [](auto &r) { await(r.bookWordExamExerciseList(101, 0, 1, 2)); }, "POST",
         "wordExam/getBookWordExamExerciseList",
         R"({"bookId":101,"wordsType":0,"frequencyNumType":1,"frequencyType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"wrong, default sequence", [](auto &r) { await(r.userWrongWordExerciseList(0)); }, "POST",
         "userWrongWord/userWrongWordExerciseList",
         R"({"wordsType":0,"sequenceType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"plan review: studyDay a number", [](auto &r) { await(r.userPlanReviewWordExerciseList(101, 3, 1)); }, "POST",
         "userBookPlanReview/userPlanReviewWordExerciseList",
         R"({"bookId":101,"studyDay":3,"bookType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"plan", [](auto &r) { await(r.userBookPlanWordExerciseList(101, 1)); }, "POST",
         "userBookPlan/userBookPlanWordExerciseList",
         R"({"bookId":101,"bookType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"review: studyDay a text", [](auto &r) { await(r.userReviewWordExerciseList(101, QStringLiteral("3"))); },
         "POST", "userDailyLearn/userReviewWordExerciseList",
         R"({"bookId":101,"studyDay":"3","spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"custom wordbook: capital U", [](auto &r) { await(r.userSelfBookExerciseList(55, 7)); }, "POST",
         "userSelfBookV2/UserSelfBookExerciseList",
         R"({"bookId":55,"unitId":7,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"collect, sequence 3", [](auto &r) { await(r.userCollectWordExerciseList(1, 3)); }, "POST",
         "userCollectWordV2/userCollectWordExerciseList",
         R"({"wordsType":1,"sequenceType":3,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"unit", [](auto &r) { await(r.getBookCourseWordExerciseList(101, 7, 0)); }, "POST",
         "bookV2/getBookCourseWordExerciseList",
         R"({"bookId":101,"courseId":7,"wordsType":0,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"checked words", [](auto &r) { await(r.selectWordsExerciseList({12, 7}, 2)); }, "POST",
         "bookUnit/selectWordsExerciseList",
         R"({"wordsBasicIdList":[12,7],"sequenceType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
    });
}

TEST(ExerciseWordListRequestsTest, WalkmanFamily)
{
    // The walkman calls are answered with a list as data, here an empty one, since only the
    // requests are compared.
    const Json list{{"code", 200}, {"data", Json::array()}};
    // Argument order is easy to get wrong because most of these are plain numbers that compile in
    // any order. Here sequenceType comes before wordsType, so (2, 1) is sequence 2 and words type
    // 1, while the collect call of the spelling family takes them the other way round. The unit
    // call takes the course before the book. No row sends splitFlag, and just study record, exam
    // and plan send the other two flags, both 0. Plan review has studyDay as a text here, unlike
    // in the spelling family.
    expectSent(
        {
            {"study", [](auto &r) { await(r.userStudyWordsWalkmanSequenceList(2, 1)); }, "POST",
             "userStudyWord/userStudyWordsWalkmanSequenceList", R"({"sequenceType":2,"wordsType":1})"},
            {"master", [](auto &r) { await(r.userMasterWordsWalkmanSequenceList(1, 0)); }, "POST",
             "userMasterWord/userMasterWordsWalkmanSequenceList", R"({"sequenceType":1,"wordsType":0})"},
            {"scene: a GET without body", [](auto &r) { await(r.sceneBookWordsWalkmanList(8)); }, "GET",
             "sceneBook/sceneBookWordsWalkmanList?bookId=8", nullptr},
            {"study record", [](auto &r) { await(r.getUserBookStudyWordsWalkmanList(101, 2)); }, "POST",
             "bookStudy/getUserBookStudyWordsWalkmanList", R"({"bookId":101,"spellFlg":0,"useOptions":0,"wordsType":2})"},
            {"exam", [](auto &r) { await(r.bookWordExamWalkmanList(101, 0, 1, 2)); }, "POST",
             "wordExam/bookWordExamWalkmanList",
             R"({"bookId":101,"spellFlg":0,"useOptions":0,"wordsType":0,"frequencyNumType":1,"frequencyType":2})"},
            {"wrong", [](auto &r) { await(r.userWrongWordsWalkmanList(1, 0)); }, "POST",
             "userWrongWord/userWrongWordsWalkmanSequenceList", R"({"sequenceType":1,"wordsType":0})"},
            {"plan review: studyDay a text",
             [](auto &r) { await(r.userPlanReviewWordsWalkmanList(101, QStringLiteral("3"), 1)); }, "POST",
             "userBookPlanReview/userPlanReviewWordsWalkmanList", R"({"bookId":101,"studyDay":"3","bookType":1})"},
            {"plan", [](auto &r) { await(r.userBookPlanWordsWalkmanList(101, 1)); }, "POST",
             "userBookPlan/userBookPlanWordsWalkmanList", R"({"bookId":101,"spellFlg":0,"useOptions":0,"bookType":1})"},
            {"review: studyDay a text", [](auto &r) { await(r.userReviewWordsWalkmanList(101, QStringLiteral("3"))); },
             "POST", "userDailyLearn/userReviewWordsWalkmanList", R"({"bookId":101,"studyDay":"3"})"},
            {"custom wordbook: lower case", [](auto &r) { await(r.userSelfUnitBookWalkmanList(55, 7)); }, "POST",
             "userSelfBookV2/userSelfBookWalkmanList", R"({"bookId":55,"unitId":7})"},
            {"collect", [](auto &r) { await(r.userCollectWordsWalkmanList(1, 1)); }, "POST",
             "userCollectWordV2/userCollectWordsWalkmanSequenceList", R"({"sequenceType":1,"wordsType":1})"},
            {"unit: course first", [](auto &r) { await(r.bookUnitWalkmanListV2(7, 101, 0)); }, "POST",
             "bookV2/bookCourseWordsWalkmanList", R"({"courseId":7,"bookId":101,"wordsType":0})"},
            {"checked words", [](auto &r) { await(r.selectWordsWalkmanList({12}, 3)); }, "POST",
             "bookUnit/selectWordsWalkmanList", R"({"wordsBasicIdList":[12],"sequenceType":3})"},
            {"daily task", [](auto &r) { await(r.completeTaskDaily()); }, "POST", "goods-info/completeTaskDaily",
             R"({"taskId":301})"},
        },
        list);
}

TEST(ExerciseWordListRequestsTest, CandyRushFamily)
{
    // The crush calls get an object as data, where the walkman and fast-learning calls get a list.
    const Json board{{"code", 200}, {"data", Json::object()}};
    // In this family the body keys follow the order of the arguments, row by row, and that order
    // changes between sources: scene starts with wordsType and exam with the id list. An empty id
    // list is sent as [] and not left out, as the master and plan review rows show. Master without
    // a second argument sends no wordsType at all. The checked-words call sends two lists, and the
    // ids of the first, here 3, need not be all of those in the second, here 3 and 9.
    expectSent(
        {
            {"study", [](auto &r) { await(r.userStudyWordsCrush({3}, 1)); }, "POST", "userStudyWord/userStudyWordsCrush",
             R"({"idList":[3],"wordsType":1})"},
            {"master", [](auto &r) { await(r.userMasterWordsCrush({})); }, "POST", "userMasterWord/userMasterWordsCrush",
             R"({"idList":[]})"},
            {"scene", [](auto &r) { await(r.sceneBookWordsCrush(0, 8, {3})); }, "POST", "sceneBook/sceneBookWordsCrush",
             R"({"wordsType":0,"bookId":8,"idList":[3]})"},
            {"study record", [](auto &r) { await(r.getBookStudyWordsCrush({3}, 2, 101)); }, "POST",
             "bookStudy/getBookStudyWordsCrush", R"({"idList":[3],"wordsType":2,"bookId":101})"},
            {"exam", [](auto &r) { await(r.getBookWordExamCrush({3}, 1, 2, 0, 101)); }, "POST",
             "wordExam/getBookWordExamCrush",
             R"({"idList":[3],"frequencyNumType":1,"frequencyType":2,"wordsType":0,"bookId":101})"},
            {"wrong: studyDay a text", [](auto &r) { await(r.userWrongWordsCrush(101, {3}, QStringLiteral("0"), 1)); },
             "POST", "userWrongWord/userWrongWordsCrush", R"({"bookId":101,"idList":[3],"studyDay":"0","wordsType":1})"},
            {"plan review", [](auto &r) { await(r.userPlanReviewWordsCrush(101, {}, QStringLiteral("4"), 1)); }, "POST",
             "userBookPlanReview/userPlanReviewWordsCrush", R"({"bookId":101,"idList":[],"studyDay":"4","bookType":1})"},
            {"plan", [](auto &r) { await(r.userBookPlanWordsCrush(101, {3}, 1)); }, "POST",
             "userBookPlan/userBookPlanWordsCrush", R"({"bookId":101,"idList":[3],"bookType":1})"},
            {"review", [](auto &r) { await(r.userReviewWordsCrush(101, {3}, QStringLiteral("2"))); }, "POST",
             "userDailyLearn/userReviewWordsCrush", R"({"bookId":101,"idList":[3],"studyDay":"2"})"},
            {"custom wordbook", [](auto &r) { await(r.getSelfUnitBookWordsCrush(55, {3}, 7)); }, "POST",
             "userSelfBookV2/getSelfBookWordsCrush", R"({"bookId":55,"idList":[3],"unitId":7})"},
            {"collect", [](auto &r) { await(r.userCollectWordsCrush({3}, 0)); }, "POST",
             "userCollectWordV2/userCollectWordsCrush", R"({"idList":[3],"wordsType":0})"},
            {"unit", [](auto &r) { await(r.getBookCourseWordsCrush(101, 7, {3}, 0)); }, "POST",
             "bookV2/getBookCourseWordsCrush", R"({"bookId":101,"courseId":7,"idList":[3],"wordsType":0})"},
            {"checked words", [](auto &r) { await(r.selectWordsCrushList({3}, {3, 9})); }, "POST",
             "bookUnit/selectWordsCrushList", R"({"idList":[3],"wordsBasicIdList":[3,9]})"},
        },
        board);
}

TEST(ExerciseWordListRequestsTest, FastLearningFamily)
{
    // An empty list is enough for these calls to succeed; no question is converted in this test.
    const Json list{{"code", 200}, {"data", Json::array()}};
    // The flags depend on the source and not on the HTTP method. In a query they come first,
    // before bookId or wordsType; in a body they come last. Study, master, exam and unit send no
    // flags at all, and master has no query either. The unit call takes wordsType before the
    // course, so (101, 0, 7) means course 7, whereas the crush call for a unit takes the course
    // second.
    expectSent(
        {
            {"study", [](auto &r) { await(r.getUserStudyFastQuestionsList(1)); }, "GET",
             "userStudyWord/getUserStudyFastQuestionsList?wordsType=1", nullptr},
            {"master", [](auto &r) { await(r.getUserMasterFastQuestionsList()); }, "GET",
             "userMasterWord/getUserMasterFastQuestionsList", nullptr},
            {"scene: flags in the query", [](auto &r) { await(r.sceneBookFastQuestionsList(8)); }, "GET",
             "sceneBook/sceneBookFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&bookId=8", nullptr},
            {"study record", [](auto &r) { await(r.userBookStudyFastQuestionsList(101, 2)); }, "POST",
             "bookStudy/userBookStudyFastQuestionsList",
             R"({"bookId":101,"wordsType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
            {"exam", [](auto &r) { await(r.bookWordExamFastQuestionsList(101, 0, 1, 2)); }, "POST",
             "wordExam/bookWordExamFastQuestionsList",
             R"({"bookId":101,"wordsType":0,"frequencyNumType":1,"frequencyType":2})"},
            {"wrong", [](auto &r) { await(r.userWrongFastQuestionsList(0)); }, "GET",
             "userWrongWord/userWrongFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&wordsType=0", nullptr},
            {"plan review", [](auto &r) { await(r.userPlanReviewFastQuestionsList(101, QStringLiteral("3"), 1)); },
             "POST", "userBookPlanReview/userPlanReviewFastQuestionsList",
             R"({"bookId":101,"studyDay":"3","bookType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
            {"plan", [](auto &r) { await(r.userBookPlanFastQuestionsList(101, 1)); }, "POST",
             "userBookPlan/userBookPlanFastQuestionsList",
             R"({"bookId":101,"bookType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
            {"review", [](auto &r) { await(r.userReviewFastQuestionsList(101, QStringLiteral("3"))); }, "POST",
             "userDailyLearn/userReviewFastQuestionsList",
             R"({"bookId":101,"studyDay":"3","spellFlg":1,"useOptions":0,"splitFlag":1})"},
            {"custom wordbook", [](auto &r) { await(r.userSelfBookFastQuestionsList(55, 7)); }, "POST",
             "userSelfBookV2/userSelfBookFastQuestionsList",
             R"({"bookId":55,"unitId":7,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
            {"collect", [](auto &r) { await(r.getUserCollectFastQuestionsList(1)); }, "GET",
             "userCollectWordV2/getUserCollectFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&wordsType=1",
             nullptr},
            {"unit", [](auto &r) { await(r.getBookUnitFastQuestionsList(101, 0, 7)); }, "POST",
             "bookV2/getBookUnitFastQuestionsList", R"({"bookId":101,"wordsType":0,"courseId":7})"},
        },
        list);
}

// The exercise's parameters, all different, so that a row shows which it sends.
FastQuestionsEndParams endParamsFor(qint64 selectType)
{
    // selectType picks the request and is not sent itself. With these values a mix-up shows at
    // once: a row that sent the course in place of the unit would hold 7 instead of 6, and one
    // that swapped the two frequency fields would hold 4 and 3. studyDay is a text, so it appears
    // in quotes in a body.
    return {.bookId = 101,
            .bookType = 2,
            .courseId = 7,
            .frequencyNumType = 3,
            .frequencyType = 4,
            .studyDay = QStringLiteral("5"),
            .selectType = selectType,
            .unitId = 6,
            .wordsType = 1};
}

TEST(ExerciseWordListRequestsTest, EndMapRequestIsChosenByWordSource)
{
    const Json map{{"code", 200}, {"data", Json::object()}};
    // Builds the call for one table row. The inner lambda runs later, inside expectSent, when this
    // outer call has already returned, so it must hold selectType by value; a reference would
    // point to a parameter that is gone.
    const auto endMap = [](qint64 selectType) {
        return [selectType](WordBookRepository &r) { await(r.fetchFastQuestionsEndIdMap(endParamsFor(selectType))); };
    };
    // Each request sends just the fields its source needs, although the parameters are all filled
    // in. For example, selectType 4 gives a body with bookId 101 and unitId 6, and selectType 2
    // one with bookId 101, courseId 7 and wordsType 1. Source 16 needs none of them and sends
    // neither query nor body. The last row has no selectType: checked words are named by their ids
    // through a method of their own, which fetchFastQuestionsEndIdMap does not stand in for here.
    expectSent(
        {
            {"unit", endMap(2), "POST", "bookV2/getBookUnitFastQuestionsEndIdMap",
             R"({"bookId":101,"courseId":7,"wordsType":1})"},
            {"collect", endMap(3), "GET", "userCollectWordV2/getUserCollectFastQuestionsEndIdMap?wordsType=1", nullptr},
            {"custom wordbook", endMap(4), "POST", "userSelfBookV2/userSelfBookFastQuestionsEndIdMap",
             R"({"bookId":101,"unitId":6})"},
            {"review", endMap(6), "POST", "userDailyLearn/userReviewFastQuestionsEndIdMap",
             R"({"bookId":101,"studyDay":"5"})"},
            {"plan", endMap(7), "POST", "userBookPlan/userBookPlanFastQuestionsEndIdMap", R"({"bookId":101,"bookType":2})"},
            {"plan review", endMap(8), "POST", "userBookPlanReview/userPlanReviewFastQuestionsEndIdMap",
             R"({"bookId":101,"studyDay":"5","bookType":2})"},
            {"wrong", endMap(9), "GET", "userWrongWord/userWrongFastQuestionsEndIdMap?wordsType=1", nullptr},
            {"exam", endMap(10), "POST", "wordExam/bookWordExamFastQuestionsEndIdMap",
             R"({"bookId":101,"frequencyNumType":3,"frequencyType":4,"wordsType":1})"},
            {"study record", endMap(11), "POST", "bookStudy/userBookStudyFastQuestionsEndIdMap",
             R"({"bookId":101,"wordsType":1})"},
            {"master: a bare GET", endMap(16), "GET", "userMasterWord/getUserMasterFastQuestionsEndIdMap", nullptr},
            {"study", endMap(17), "GET", "userStudyWord/getUserStudyFastQuestionsEndIdMap?wordsType=1", nullptr},
            {"checked words", [](auto &r) { await(r.selectWordsEndIdMap({12, 7})); }, "POST",
             "bookUnit/selectWordsEndIdMap", R"({"wordsBasicIdList":[12,7]})"},
        },
        map);

    // Sources without an end map, the scene's among them, send nothing.
    for (const qint64 selectType : {5, 15, 1, 12, 0, -2}) {
        // Names the source in a failure, since the loop runs the same lines for six values.
        SCOPED_TRACE(selectType);
        // A new client for each source, without a scripted reply, so a request from one source
        // cannot be counted for another.
        test::ScriptedClient api;
        WordBookRepository repository(api.client);
        try {
            // The await belongs inside the try, so the error is caught whether it is thrown by the
            // call itself or comes out of the task.
            await(repository.fetchFastQuestionsEndIdMap(endParamsFor(selectType)));
            // This records a failure without throwing, so the check for sent requests below still
            // runs.
            ADD_FAILURE() << "no error";
        } catch (const UnsupportedExerciseSourceError &error) {
            // The message must carry the number as it was given, also for values that name no
            // source: -2 ends it with "-2".
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("未支持的练习完成 selectType: %1").arg(selectType));
        }
        // The refusal has to come before the network is used, not as the answer to a request.
        EXPECT_TRUE(api.api->requests.empty());
    }
}

TEST(ExerciseWordListRequestsTest, EndMapConversion)
{
    struct MapCase
    {
        const char *name;
        // The whole answer, code included, because one case succeeds with code 0 instead of 200.
        Json reply;
        // False means that the call must fail with a type error; map is then not looked at.
        bool converts;
        FastQuestionsEndMap map;
    };
    // The keys of data are word ids written as text and must be whole decimal numbers with nothing
    // around them. A blank is not trimmed, and "12.0" is refused, although a mark of 1.0 is read
    // as 1. One bad key fails the whole answer: with "12" and "x7" there is no map holding just
    // 12. A missing mark stays without a value, which differs from 0, as id 7 shows for
    // collectStatus. An empty object gives an empty map, but an empty list is the wrong kind.
    const MapCase cases[] = {
        {"ids with marks",
         Json::parse(R"({"code":200,"data":{"12":{"collectStatus":1,"wrongStatus":0},"7":{"wrongStatus":1.0}}})"), true,
         {{7, FastQuestionsEndBean{.collectStatus = std::nullopt, .wrongStatus = 1}},
          {12, FastQuestionsEndBean{.collectStatus = 1, .wrongStatus = 0}}}},
        {"a negative id is still decimal", Json::parse(R"({"code":200,"data":{"-3":{}}})"), true,
         {{-3, FastQuestionsEndBean{}}}},
        {"empty data", Json::parse(R"({"code":0,"data":{}})"), true, {}},
        {"a key that is not a number", Json::parse(R"({"code":200,"data":{"12":{},"x7":{}}})"), false, {}},
        {"a key with a blank", Json::parse(R"({"code":200,"data":{" 12":{}}})"), false, {}},
        {"a key with a fraction", Json::parse(R"({"code":200,"data":{"12.0":{}}})"), false, {}},
        {"data a list", Json::parse(R"({"code":200,"data":[]})"), false, {}},
        {"a mark of the wrong kind", Json::parse(R"({"code":200,"data":{"12":{"collectStatus":"1"}}})"), false, {}},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        api.api->replies = {c.reply};
        WordBookRepository repository(api.client);
        // The request names just id 12 in each case, yet the first case expects 7 as well: the map
        // follows the ids in the answer and is not cut down to those asked for.
        // selectWordsEndIdMap is used because it needs no word source.
        if (c.converts)
            EXPECT_EQ(await(repository.selectWordsEndIdMap({12})).data, c.map);
        else
            EXPECT_THROW(await(repository.selectWordsEndIdMap({12})), platform::JsonTypeError);
    }
}

} // namespace
} // namespace movra::features::wordbook
