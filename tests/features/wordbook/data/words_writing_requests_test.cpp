// The word-series endpoints, one row each: verb, path and query, key order
// and JSON kinds; an absent GET value goes out as no key; a failing code, a
// reply that is not an object and a record that does not read fail the call.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;
using test_support::expectSent;

// The ids and types are mostly plain integers, so swapped arguments would still compile. Rows with
// differing values, such as createWordsWriting(7, 2, 1, 80, ...), reveal a swap in the body text.
TEST(WordsWritingRequestsTest, ArticleEndpoints)
{
    // A row holds its name, the call, the verb, the path with its query, and the body text, with
    // nullptr as the body of a GET. Absent values differ by verb: a POST keeps courseId as null,
    // while a GET loses the parameter together with its question mark. The course is the first
    // argument of the create calls but the last key of their bodies: 7, 2, 1, 80 become courseId
    // 7, listType 2, theme 1 and wordLimit 80. An empty word list is written as [] and not as
    // null.
    expectSent({
        {"list of a favourite-words source", [](auto &r) { await(r.getWordsWritingList(std::nullopt, 3)); }, "POST",
         "userWordsWriting/wordsWritingList", R"({"listType":3,"courseId":null})"},
        {"list of a unit", [](auto &r) { await(r.getWordsWritingList(7, 2)); }, "POST",
         "userWordsWriting/wordsWritingList", R"({"listType":2,"courseId":7})"},
        {"config", [](auto &r) { await(r.getWordsWritingConfig()); }, "GET", "userWordsWriting/getWordsWritingConfig",
         nullptr},
        {"status of a source", [](auto &r) { await(r.getWordsWritingInfo(std::nullopt, 9)); }, "POST",
         "userWordsWriting/getWordsWritingInfo", R"({"listType":9,"courseId":null})"},
        {"article by id", [](auto &r) { await(r.getWordsWritingInfoById(41)); }, "GET",
         "userWordsWriting/getWordsWritingInfoById?writeId=41", nullptr},
        {"article without id", [](auto &r) { await(r.getWordsWritingInfoById(std::nullopt)); }, "GET",
         "userWordsWriting/getWordsWritingInfoById", nullptr},
        {"sample article by course", [](auto &r) { await(r.getCourseWordsWritingInfoById(41)); }, "GET",
         "userWordsWriting/getCourseWordsWritingInfoById?courseId=41", nullptr},
        {"first article", [](auto &r) { await(r.createWordsWriting(7, 2, 1, 80, {12, 5})); }, "POST",
         "userWordsWriting/createWordsWriting",
         R"({"listType":2,"theme":1,"wordLimit":80,"wordsId":[12,5],"courseId":7})"},
        {"further article", [](auto &r) { await(r.createMoreWordsWriting(std::nullopt, 9, 3, 60, {})); }, "POST",
         "userWordsWriting/createMoreWordsWriting",
         R"({"listType":9,"theme":3,"wordLimit":60,"wordsId":[],"courseId":null})"},
        {"delete: a GET", [](auto &r) { await(r.deleteWordsWritingInfoById(41)); }, "GET",
         "userWordsWriting/deleteWordsWritingInfoById?writeId=41", nullptr},
    });
}

// Some paths do not follow the method's name, so they can't be derived from it:
// userSelfUnitBookWordWritingList, for one, posts to userSelfBookV2/userSelfBookWordWritingList.
TEST(WordsWritingRequestsTest, WordListEndpoints)
{
    // A wordsType of 0 is a real value and is sent as 0, in the unit row as in the exam row; an
    // omitted type on a GET sends no key. In the exam row the arguments 101, 1, 2, 0 map to
    // bookId, frequencyNumType, frequencyType and wordsType, and the differing 1 and 2 would
    // expose an exchange of the two frequency fields.
    expectSent({
        {"unit", [](auto &r) { await(r.getBookUnitWordWritingList(101, 7, 0)); }, "POST",
         "bookV2/getBookUnitWordWritingList", R"({"bookId":101,"courseId":7,"wordsType":0})"},
        {"collect without type", [](auto &r) { await(r.getUserCollectWordWritingList()); }, "GET",
         "userCollectWordV2/getUserCollectWordWritingList", nullptr},
        {"collect with type", [](auto &r) { await(r.getUserCollectWordWritingList(1)); }, "GET",
         "userCollectWordV2/getUserCollectWordWritingList?wordsType=1", nullptr},
        {"custom book unit", [](auto &r) { await(r.userSelfUnitBookWordWritingList(55, 7)); }, "POST",
         "userSelfBookV2/userSelfBookWordWritingList", R"({"bookId":55,"unitId":7})"},
        {"review", [](auto &r) { await(r.userReviewWordWritingList(101, 3)); }, "POST",
         "userDailyLearn/userReviewWordWritingList", R"({"bookId":101,"studyDay":3})"},
        {"plan", [](auto &r) { await(r.userBookPlanWordWritingList(101, 1)); }, "POST",
         "userBookPlan/userBookPlanWordWritingList", R"({"bookId":101,"bookType":1})"},
        {"plan review", [](auto &r) { await(r.userPlanReviewWordWritingList(101, 1, 4)); }, "POST",
         "userBookPlanReview/userPlanReviewWordWritingList", R"({"bookId":101,"bookType":1,"studyDay":4})"},
        {"wrong without type", [](auto &r) { await(r.userWrongWordWritingList()); }, "GET",
         "userWrongWord/userWrongWordWritingList", nullptr},
        {"exam", [](auto &r) { await(r.bookWordExamWordWritingList(101, 1, 2, 0)); }, "POST",
         "wordExam/bookWordExamWordWritingList",
         R"({"bookId":101,"frequencyNumType":1,"frequencyType":2,"wordsType":0})"},
        {"study record", [](auto &r) { await(r.userBookStudyWordWritingList(101, 2)); }, "POST",
         "bookStudy/userBookStudyWordWritingList", R"({"bookId":101,"wordsType":2})"},
    });
}

TEST(WordsWritingRequestsTest, FailuresReachTheCaller)
{
    // Declared before the repository that is built on its client, so it is also destroyed after
    // it.
    test::ScriptedClient api;
    WordBookRepository repository(api.client);

    // Each step assigns a new list holding one reply for the single call that follows, so the
    // steps do not depend on each other.
    api.api->replies = {Json{{"code", 500}, {"msg", "删除失败"}}};
    // Written as try and catch because the message inside the error's envelope is checked as well,
    // which EXPECT_THROW alone does not allow.
    try {
        await(repository.deleteWordsWritingInfoById(41));
        ADD_FAILURE() << "no error";
    } catch (const core::ResponseError &error) {
        // The server's own text has to arrive unchanged in the envelope, so that a caller can show
        // it.
        EXPECT_EQ(error.envelope().msg, QStringLiteral("删除失败"));
    }

    // The whole reply is a list, so reading fails before there is a code or data to look at.
    api.api->replies = {Json::array()};
    EXPECT_THROW(await(repository.getWordsWritingConfig()), platform::JsonTypeError);

    // The code reports success here and the failure comes from the data: articleStatus is a text
    // where a number is expected. The error is the same type as for a malformed reply.
    api.api->replies = {Json{{"code", 200}, {"data", {{"articleStatus", "1"}}}}};
    EXPECT_THROW(await(repository.getWordsWritingInfoById(41)), platform::JsonTypeError);

    // The nested braces build a list with one object in it. A single record with a text id fails
    // the whole call; the list is not returned with that record skipped.
    api.api->replies = {Json{{"code", 200}, {"data", Json::array({{{"wordBasicId", "12"}}})}}};
    EXPECT_THROW(await(repository.userWrongWordWritingList()), platform::JsonTypeError);
}

} // namespace
} // namespace movra::features::wordbook
