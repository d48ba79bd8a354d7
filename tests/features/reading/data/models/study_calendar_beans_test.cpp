/*
 * Drives the calendar calls of the reading repository against a scripted client. The first test
 * checks the request that goes out, the second the bean that comes back, and the third the
 * exceptions that reach the caller. In each case a reply is queued first, the repository is built
 * on the scripted client, and the returned task is awaited before anything is checked. Every table
 * row gets its own client, so requests and replies do not carry over.
 */
#include "features/reading/data/repositories/reading_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::reading {
namespace {

using platform::Json;
using Call = std::function<QCoro::Task<void>(ReadingRepository &)>;

TEST(StudyCalendarDataTest, EachCallPostsItsPathWithTheExactBody)
{
    // One reply serves all four rows, since the results are dropped and the checks look at the
    // request alone.
    const Json ok{{"code", 200}, {"msg", "ok"}, {"data", Json{{"list", Json::array()}}}};
    const struct
    {
        const char *path;
        // The calls return different types, so each lambda awaits its call, drops the result and
        // becomes a Task<void>. The lambdas capture nothing; the repository is passed by reference
        // and outlives the await.
        Call call;
        const char *body;
    } cases[] = {
        {"userCalendarLearn/getUserCalendarStudyList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getUserCalendarStudyList({.studyDay = 250305}); },
         R"({"studyDay":250305})"},
        // Plan books travel as the texts the route carried.
        {"userBookPlanUnit/getUserCalendarStudyList",
         [](ReadingRepository &r) -> QCoro::Task<void> {
             co_await r.getBookPlanCalendarStudyList(
                 {.studyDay = 250305, .bookId = QStringLiteral("12"), .bookType = QStringLiteral("2")});
         },
         R"({"studyDay":250305,"bookId":"12","bookType":"2"})"},
        {"userCalendarLearn/getCalendarMonthStudyList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getCalendarMonthStudyList({.year = 2025, .month = 3}); },
         R"({"year":2025,"month":3})"},
        {"userBookPlanUnit/getCalendarMonthStudyList",
         [](ReadingRepository &r) -> QCoro::Task<void> {
             co_await r.getBookPlanCalendarMonthStudyList(
                 {.year = 2025, .month = 12, .bookId = QStringLiteral("12"), .bookType = QStringLiteral("2")});
         },
         R"({"year":2025,"month":12,"bookId":"12","bookType":"2"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        movra::test::ScriptedClient scripted;
        scripted.api->replies.push_back(ok);
        ReadingRepository repository(scripted.client);
        movra::test::await(c.call(repository));
        // Shows that one call makes exactly one request, and stops the test before last() is used
        // if there is none.
        ASSERT_EQ(scripted.api->requests.size(), 1u);
        const platform::HttpRequest &request = scripted.last();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, QString::fromLatin1(c.path));
        // The body comes as a pointer, so it must be checked before it is dereferenced below.
        ASSERT_NE(request.jsonBody(), nullptr);
        // Comparing text also fixes key order and value types: bookId has to leave as "12" in
        // quotes, while studyDay leaves as a bare number.
        EXPECT_EQ(request.jsonBody()->dump(), std::string(c.body));
    }
}

TEST(StudyCalendarDataTest, ADayReadsItsWordsAndWritesEveryKeyBack)
{
    movra::test::ScriptedClient scripted;
    scripted.api->replies.push_back(Json::parse(R"({"code": 200, "msg": "ok", "data": {
        "studyNum": 2.9, "studyList": [
            {"wordName": "cat", "wordTranslateList": ["n. 猫"], "wordVoiceEn": "https://a.example/cat.mp3",
             "wordsBasicId": 7},
            {"wordName": "dog", "wordTranslateList": null}],
        "reviewNum": null}})"));
    ReadingRepository repository(scripted.client);
    const CalendarStudyBean day = movra::test::await(repository.getUserCalendarStudyList({.studyDay = 250305})).data;
    // The reply says 2.9; the fraction is cut off, not rounded to 3.
    EXPECT_EQ(day.studyNum, 2);
    ASSERT_TRUE(day.studyList.has_value());
    ASSERT_EQ(day.studyList->size(), 2u);
    EXPECT_EQ(day.studyList->at(0).wordsBasicId, 7);
    EXPECT_FALSE(day.studyList->at(1).wordTranslateList.has_value());
    // reviewNum was null in the reply and reviewList was not there at all. Both read as absent.
    EXPECT_FALSE(day.reviewNum.has_value());
    EXPECT_FALSE(day.reviewList.has_value());
    // The reply gave this word two keys. Writing it back yields all four, with null for the ones
    // it lacked.
    EXPECT_EQ(day.studyList->at(1).toJson().dump(),
              R"({"wordName":"dog","wordTranslateList":null,"wordVoiceEn":null,"wordsBasicId":null})");
    EXPECT_EQ(CalendarStudyBean::fromJson(day.toJson()), day);
    EXPECT_EQ(CalendarMonthStudyBean{}.toJson().dump(), R"({"date":null,"info":null})");
}

TEST(StudyCalendarDataTest, FailuresReachTheCaller)
{
    // An envelope with code 200 still fails a day when its data is null. In the last row the first
    // date is a proper text and the second a number, so one bad entry makes the whole month fail.
    const struct
    {
        const char *name;
        Json reply;
        Call call;
        // Takes the exception as a pointer because the rows expect different types; rethrowing it
        // inside EXPECT_THROW does the type check.
        std::function<void(std::exception_ptr)> check;
    } cases[] = {
        {"a day without data", Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}},
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getUserCalendarStudyList({.studyDay = 250305}); },
         [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), core::ResponseError); }},
        {"a failed month", Json{{"code", 500}, {"msg", "月份无效"}, {"data", nullptr}},
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getCalendarMonthStudyList({.year = 2025, .month = 3}); },
         [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), core::ResponseError); }},
        {"a number for a date",
         Json::parse(R"({"code": 200, "msg": "ok", "data": [{"date": "2025-03-05"}, {"date": 20250306}]})"),
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getCalendarMonthStudyList({.year = 2025, .month = 3}); },
         [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), platform::JsonTypeError); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        movra::test::ScriptedClient scripted;
        scripted.api->replies.push_back(c.reply);
        ReadingRepository repository(scripted.client);
        std::exception_ptr failure;
        try {
            movra::test::await(c.call(repository));
        } catch (...) {
            // Keeps the exception alive after the catch block ends, so that it can be examined
            // outside it.
            failure = std::current_exception();
        }
        // A null pointer means the call succeeded. The test must stop here, because rethrowing a
        // null exception pointer is not allowed.
        ASSERT_TRUE(failure);
        c.check(failure);
    }
}

} // namespace
} // namespace movra::features::reading
