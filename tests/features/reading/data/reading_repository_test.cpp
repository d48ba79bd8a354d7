/*
 * Checks the book detail and bookshelf calls of the reading repository against a scripted client.
 * The client is given a reply, the call is awaited, and then either the recorded request, the
 * parsed page or the thrown error is examined. Each test, and each row of the table, works with
 * its own client.
 */
#include "features/reading/data/reading_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include "core/network/response_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::reading {
namespace {

using platform::Json;

TEST(ReadingRepositoryTest, EachCallPostsItsPathAndBodyInTheServersKeyOrder)
{
    const struct
    {
        const char *path;
        // Both arguments of these calls are plain numbers, so swapping them would still compile.
        // The rows use two different values, such as 2 for readKindType and 7 for textBookId, so
        // that a swap shows up in the body.
        std::function<QCoro::Task<void>(ReadingRepository &)> call;
        Json body;
    } cases[] = {
        {"read-book-info/bookDetailData",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.bookDetailData(7, 3); },
         Json{{"bookId", 7}, {"pageNumber", 3}}},
        {"read-book-info/addUserReadBookshelf",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.addUserReadBookshelf(2, 7); },
         Json{{"readKindType", 2}, {"textBookId", 7}}},
        {"read-book-info/deleteUserBookshelf",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.deleteUserBookshelf(1, 9); },
         Json{{"readKindType", 1}, {"textBookId", 9}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        movra::test::ScriptedClient scripted;
        // An empty object is enough as data, because the results of these calls are dropped.
        scripted.api->replies.push_back(Json{{"code", 200}, {"msg", "ok"}, {"data", Json::object()}});
        ReadingRepository repository(scripted.client);
        movra::test::await(c.call(repository));
        ASSERT_EQ(scripted.api->requests.size(), 1u);
        EXPECT_EQ(scripted.last().path, QString::fromLatin1(c.path));
        ASSERT_NE(scripted.last().jsonBody(), nullptr);
        // Both sides are compared as text, so for the first row {"bookId":7,"pageNumber":3} must
        // match in key order as well as in values.
        EXPECT_EQ(scripted.last().jsonBody()->dump(), c.body.dump());
    }
}

TEST(ReadingRepositoryTest, ACataloguePageReadsItsChaptersAndLeavesMissingKeysAbsent)
{
    movra::test::ScriptedClient scripted;
    scripted.api->replies.push_back(Json::parse(R"({"code": 200, "msg": "ok", "data": {
        "bookName": "Tom", "bookUrl": "https://img.example/tom.png", "haveNextPage": 1, "startNum": "4.5",
        "catalogueDtoList": [{"catalogueId": 11, "catalogueName": "One", "durationStr": "03:20", "wordNum": 80},
                             {"catalogueId": 12}]}})"));
    ReadingRepository repository(scripted.client);
    const BookIndexBean page = movra::test::await(repository.bookDetailData(7, 1)).data;
    EXPECT_EQ(page.bookName, QStringLiteral("Tom"));
    EXPECT_EQ(page.haveNextPage, 1);
    // The number arrives in quotes and stays a text, unlike haveNextPage, which is a number on
    // both sides.
    EXPECT_EQ(page.startNum, QStringLiteral("4.5"));
    EXPECT_FALSE(page.chapterNum.has_value());
    ASSERT_TRUE(page.catalogueDtoList.has_value());
    // Both asserts guard the at() calls below, which need a list with two chapters in it.
    ASSERT_EQ(page.catalogueDtoList->size(), 2u);
    EXPECT_EQ(page.catalogueDtoList->at(0).durationStr, QStringLiteral("03:20"));
    // The second chapter carries nothing but its id, and that does not stop the page from reading.
    EXPECT_FALSE(page.catalogueDtoList->at(1).mediaImage.has_value());
    // Fields that were missing must still be absent after a trip through toJson, or the two pages
    // would differ.
    EXPECT_EQ(BookIndexBean::fromJson(page.toJson()), page);
}

TEST(ReadingRepositoryTest, AFailedEnvelopeReachesTheCaller)
{
    movra::test::ScriptedClient scripted;
    scripted.api->replies.push_back(Json{{"code", 500}, {"msg", "书不存在"}, {"data", nullptr}});
    ReadingRepository repository(scripted.client);
    // The await belongs inside the macro: the call returns a task, and its exception comes out
    // when that task is awaited.
    EXPECT_THROW(movra::test::await(repository.addUserReadBookshelf(2, 7)), core::ResponseError);
}

} // namespace
} // namespace movra::features::reading
