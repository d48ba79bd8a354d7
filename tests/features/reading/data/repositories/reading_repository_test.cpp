/*
 * Checks the reading repository against a scripted client: what each call sends, and how replies
 * become beans or exceptions. A test queues its replies before it calls, awaits the repository's
 * coroutine to its end, then looks at the recorded requests or the returned data. The first two
 * tests run tables of cases and build a new client and repository for each one, so neither replies
 * nor requests carry over. The last two read replies written out as JSON and follow the nested
 * optional fields down to single values.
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

// Reads as an empty list and as a bean alike.
const Json kOkReply = Json{{"code", 200}, {"msg", "ok"}, {"data", Json{{"list", Json::array()}}}};

// The table pins down how an absent argument travels. In a body the key stays with a null, so
// loadBookGradeList(3, nullopt) sends {"grade":3,"kindId":null}. In a query the key is left out,
// so loadBookKindByGrade(nullopt) sends an empty query where 5 sends grade=5.
TEST(ReadingRepositoryTest, EachCallSendsItsVerbPathAndExactBody)
{
    const struct
    {
        const char *method;
        const char *path;
        // The lambdas drop the awaited result and return Task<void>, which lets methods with
        // different result types share one table.
        Call call;
        const char *body;  // compact JSON; null: no body at all
        const char *query; // the URL's query
    } cases[] = {
        {"POST", "read-book-info/getReadHomeInfo",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadHomeInfo(); }, nullptr, ""},
        {"GET", "read-book-info/getReadBookKindAll",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadBookKindAll(); }, nullptr, ""},
        {"GET", "read-book-info/getReadHomeGradeList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadHomeGradeList(); }, nullptr, ""},
        {"POST", "read-book-info/loadUserHomeReading",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadUserHomeReading(); }, nullptr, ""},
        {"GET", "read-book-info/loadBookKindByGrade",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadBookKindByGrade(5); }, nullptr, "grade=5"},
        {"GET", "read-book-info/loadBookKindByGrade",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadBookKindByGrade(std::nullopt); }, nullptr,
         ""},
        {"POST", "read-book-info/loadBookGradeList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadBookGradeList(3, 12); },
         R"({"grade":3,"kindId":12})", ""},
        {"POST", "read-book-info/loadBookGradeList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadBookGradeList(3, std::nullopt); },
         R"({"grade":3,"kindId":null})", ""},
        {"POST", "read-book-info/getReadBookStageByKind",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadBookStageByKind(std::nullopt); },
         R"({"kindId":null})", ""},
        {"POST", "read-book-info/getReadBookExpansionStageAll",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadBookExpansionStageAll(); }, nullptr, ""},
        {"POST", "read-book-info/getReadBookStageAll",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadBookStageAll(); }, nullptr, ""},
        {"POST", "read-book-info/loadUserReadingList",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.loadUserReadingList(); }, nullptr, ""},
        {"POST", "read-book-info/bookDetailData",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.bookDetailData(7, 3); },
         R"({"bookId":7,"pageNumber":3})", ""},
        {"POST", "read-book-info/saveUserRead",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.saveUserRead(std::nullopt, 40); },
         R"({"readKindId":null,"textBookId":40})", ""},
        {"POST", "read-book-info/findReadBook",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.findReadBook(QStringLiteral("猫")); },
         R"({"bookName":"猫"})", ""},
        {"POST", "read-book-info/findReadBook",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.findReadBook(std::nullopt); },
         R"({"bookName":null})", ""},
        {"POST", "read-book-info/addUserReadBookshelf",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.addUserReadBookshelf(2, 7); },
         R"({"readKindType":2,"textBookId":7})", ""},
        {"POST", "read-book-info/deleteUserBookshelf",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.deleteUserBookshelf(1, 9); },
         R"({"readKindType":1,"textBookId":9})", ""},
        {"POST", "read-book-info/deleteUserBookshelf",
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.deleteUserBookshelf(std::nullopt, std::nullopt); },
         R"({"readKindType":null,"textBookId":null})", ""},
    };
    // Each case has its own client, so the request count of 1 below belongs to this call alone.
    for (const auto &c : cases) {
        // Several paths occur twice, so the trace adds the body, or the query when there is no
        // body, to tell such cases apart in a failure.
        SCOPED_TRACE(std::string(c.path) + " " + (c.body ? c.body : c.query));
        movra::test::ScriptedClient scripted;
        // The reply has to be queued before the call, as the client answers from this script.
        scripted.api->replies.push_back(kOkReply);
        ReadingRepository repository(scripted.client);
        // The coroutine holds the repository by reference, so the repository must live until await
        // returns.
        movra::test::await(c.call(repository));
        // This must hold before the last request is looked at, so a call that sent nothing ends
        // the test here.
        ASSERT_EQ(scripted.api->requests.size(), 1u);
        const platform::HttpRequest &request = scripted.last();
        EXPECT_EQ(request.method, QByteArray(c.method));
        EXPECT_EQ(request.path, QString::fromLatin1(c.path));
        // A URL without a query gives a null QString, which compares equal to the empty text in
        // the table.
        EXPECT_EQ(request.url().query(QUrl::FullyDecoded), QString::fromLatin1(c.query));
        if (c.body) {
            // An assertion, since the next line dereferences the pointer.
            ASSERT_NE(request.jsonBody(), nullptr);
            // The whole serialized text is compared, so an extra key, a dropped null or a number
            // sent as text fails the case.
            EXPECT_EQ(request.jsonBody()->dump(), std::string(c.body));
        } else {
            // No body is stricter than an empty one: a call without arguments must not send {} or
            // null either.
            EXPECT_FALSE(request.hasBody());
        }
    }
}

// Two kinds of failure are told apart here. A failed code or a missing data object arrives as
// ResponseError, while a reply of the wrong JSON shape arrives as JsonTypeError. Both must come
// out of the awaited call and not turn into an empty result.
TEST(ReadingRepositoryTest, EnvelopeFailuresReachTheCaller)
{
    const struct
    {
        const char *name;
        Json reply;
        Call call;
        // Takes the caught exception and rethrows it to look at its type, and in two cases at its
        // text as well.
        std::function<void(std::exception_ptr)> check;
    } cases[] = {
        {"a failed code", Json{{"code", 500}, {"msg", "书不存在"}, {"data", nullptr}},
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.addUserReadBookshelf(2, 7); },
         [](std::exception_ptr e) {
             // An exception of another type is not caught here. It leaves the checker and the test
             // body, and gtest reports it as a failure.
             try {
                 std::rethrow_exception(e);
             } catch (const core::ResponseError &error) {
                 // The msg of the reply must reach the caller unchanged, non-Latin text included.
                 EXPECT_EQ(error.msg(), QStringLiteral("书不存在"));
             }
         }},
        {"no data object", Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}},
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadHomeInfo(); },
         [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), core::ResponseError); }},
        {"a reply that is no object", Json::array({1, 2}),
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadBookKindAll(); },
         [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), platform::JsonTypeError); }},
        {"a text for a number",
         Json::parse(R"({"code": 200, "msg": "ok", "data": {"list": [{"type": 1}, {"type": "2"}]}})"),
         [](ReadingRepository &r) -> QCoro::Task<void> { co_await r.getReadHomeInfo(); },
         [](std::exception_ptr e) {
             try {
                 std::rethrow_exception(e);
             } catch (const platform::JsonTypeError &error) {
                 // The message must name the place of the bad value. Item 0 has the number 1 and
                 // reads well, item 1 has the text "2", so the path is list[1].type.
                 EXPECT_NE(std::string(error.what()).find("list[1].type"), std::string::npos) << error.what();
             }
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        movra::test::ScriptedClient scripted;
        scripted.api->replies.push_back(c.reply);
        ReadingRepository repository(scripted.client);
        // Stays null unless the call throws.
        std::exception_ptr failure;
        try {
            movra::test::await(c.call(repository));
        } catch (...) {
            // Catches everything, so that a wrong exception type is judged by the case's own
            // checker.
            failure = std::current_exception();
        }
        // Must come before the check, because rethrowing a null exception_ptr is undefined.
        ASSERT_TRUE(failure);
        c.check(failure);
        EXPECT_EQ(scripted.api->requests.size(), 1u); // never retried
    }
}

// Covers data that is itself a list and data that is an object with lists nested several levels
// deep.
TEST(ReadingRepositoryTest, ListsAndNestedStagesReadTheirBeans)
{
    movra::test::ScriptedClient scripted;
    // The replies are used in the order they are queued: this one answers findReadBook, the next
    // getReadBookStageAll.
    scripted.api->replies.push_back(Json::parse(R"({"code": 200, "msg": "ok", "data": [
        {"autoId": 3, "typeName": "绘本", "bookList": [{"autoId": 41, "bookName": "Cat", "stageType": 3.0}]},
        {"typeName": "童话"}]})"));
    scripted.api->replies.push_back(Json::parse(R"({"code": 200, "msg": "ok", "data": {
        "topImage": "https://img.example/top.png", "textbookEnglish": {"autoId": 1},
        "readBookStageResult": [{"id": 8, "name": "一阶", "bookStageResults": [
            {"id": 80, "bookTypeList": [{"autoId": 5, "bookList": [{"autoId": 42}]}]}]}]}})"));
    ReadingRepository repository(scripted.client);

    const auto found = movra::test::await(repository.findReadBook(QStringLiteral("c"))).data;
    ASSERT_EQ(found.size(), 2u);
    // The optional list is asserted before it is dereferenced below.
    ASSERT_TRUE(found[0].bookList);
    // The reply has 3.0, and a number with a zero fraction must still read as the integer 3.
    EXPECT_EQ(found[0].bookList->at(0).stageType, 3);
    // The second type has no bookList key, which must read as absent and not as an empty list.
    EXPECT_FALSE(found[1].bookList.has_value());

    const auto all = movra::test::await(repository.getReadBookStageAll()).data;
    ASSERT_TRUE(all.readBookStageResult);
    // Refers into the local result, which lives to the end of the test. The path leads to the
    // inner stage with id 80.
    const BookStageResultBean &stage = all.readBookStageResult->at(0).bookStageResults->at(0);
    // Five levels down, the only book of the only type must keep its id 42.
    EXPECT_EQ(stage.bookTypeList->at(0).bookList->at(0).autoId, 42);
    EXPECT_EQ(all.textbookEnglish->autoId, 1);
}

// Absent keys must stay distinguishable from empty or zero values, both on the page and in its
// chapters.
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
    // The reply sends this as text, and it stays text, so the fraction in 4.5 is kept.
    EXPECT_EQ(page.startNum, QStringLiteral("4.5"));
    EXPECT_FALSE(page.chapterNum.has_value());
    ASSERT_TRUE(page.catalogueDtoList.has_value());
    ASSERT_EQ(page.catalogueDtoList->size(), 2u);
    EXPECT_EQ(page.catalogueDtoList->at(0).durationStr, QStringLiteral("03:20"));
    // The second chapter has only its id, so its other fields have to be absent without failing
    // the page.
    EXPECT_FALSE(page.catalogueDtoList->at(1).mediaImage.has_value());
    // Writing the bean out and reading it back must give an equal bean, absent fields included, so
    // toJson may not turn a missing value into a present one.
    EXPECT_EQ(BookIndexBean::fromJson(page.toJson()), page);
}

} // namespace
} // namespace movra::features::reading
