// The textbook repository over the scripted client: the one request of every
// operation (verb, path, key order and JSON kinds) and its replies as the
// caller sees them.

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/sentence/data/textbook_sent_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence {
namespace {

using platform::Json;
using test::await;

using test_support::TextbookSentCase;

// Covers the own-book operations of the textbook repository over a scripted client, in both
// directions. The first test compares what the calls send with expected verbs, paths and body
// texts. The second scripts one reply before a call and checks what the caller gets: parsed beans,
// the server's code, or an exception. It shows that codes 0 and 200 both succeed, that some
// replies need data while the writes do not, and that malformed JSON fails as a type error.
TEST(TextbookRepositoryTest, EveryOperationSendsItsRequest)
{
    // The body's key order differs from the argument order: getSelfBookUnitPageList(12, 34) takes
    // book then unit but sends unitId first. Kinds matter as well, since adding a page sends the
    // book id as the string "12" and deleting sends the number 12. The update row keeps the spaces
    // in " Hi ", so text must go out untrimmed.
    const std::vector<TextbookSentCase> cases = {
        {"pages", [](TextbookRepository &r) { r.getSelfBookUnitPageList(12, 34); }, "POST",
         "selfTextBook/getBookUnitPageList", R"({"unitId":34,"bookId":12})"},
        {"sentences", [](TextbookRepository &r) { r.getSelfBookPageSentenceList(12, 56, 34); }, "POST",
         "selfTextBook/getBookPageSentenceList", R"({"pageId":56,"unitId":34,"bookId":12})"},
        {"add, all strings",
         [](TextbookRepository &r) { r.addBookUnitPageData("12", "我的课本", "p1", "Hello.", "Unit 1"); }, "POST",
         "userSelfTextBook/addBookUnitPageData",
         R"({"bookId":"12","bookName":"我的课本","pageName":"p1","sentenceName":"Hello.","unitName":"Unit 1"})"},
        {"add to a new book", [](TextbookRepository &r) { r.addBookUnitPageData("", "", "", "", ""); }, "POST",
         "userSelfTextBook/addBookUnitPageData",
         R"({"bookId":"","bookName":"","pageName":"","sentenceName":"","unitName":""})"},
        {"suggested name", [](TextbookRepository &r) { r.getNewName(); }, "GET", "userSelfTextBook/getNewName",
         nullptr},
        {"delete", [](TextbookRepository &r) { r.deleteSentenceByIdOrder(12, 56, 7, 34); }, "POST",
         "userSelfTextBook/deleteSentenceByIdOrder", R"({"bookId":12,"pageId":56,"showOrder":7,"unitId":34})"},
        {"move down", [](TextbookRepository &r) { r.topSelfTextBookPageSentence(56, 2, 2); }, "POST",
         "userSelfTextBook/topSelfTextBookPageSentence", R"({"pageId":56,"showOrder":2,"type":2})"},
        {"update", [](TextbookRepository &r) { r.updateSelfTextBookPageSentence("你好。", " Hi ", 56, 4); }, "POST",
         "userSelfTextBook/updateSelfTextBookPageSentence",
         R"({"nameCn":"你好。","nameEn":" Hi ","pageId":56,"showOrder":4})"},
    };
    test_support::expectTextbookSent(cases);
}

TEST(TextbookRepositoryTest, RepliesAsTheCallerSeesThem)
{
    test::ScriptedClient api;
    TextbookRepository repository(api.client);
    // Takes the data by value and moves it into the envelope, so the shared "none" below can be
    // passed repeatedly without being used up.
    const auto answer = [&api](Json data, int code = 200, const char *msg = "ok") {
        Json envelope{{"code", code}, {"msg", msg}};
        if (!data.is_discarded())
            envelope["data"] = std::move(data);
        api.api->replies = {envelope};
    };
    // A discarded value marks a reply with no data key; passing nullptr instead gives a key
    // holding null.
    const Json none(Json::value_t::discarded);

    answer(Json::array({Json{{"pageId", 5}, {"pageName", "p1"}}, Json{{"pageName", "p2"}}}));
    const auto pages = await(repository.getSelfBookUnitPageList(1, 2)).data;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].pageId, 5);
    EXPECT_EQ(pages[1].pageName, QStringLiteral("p2"));
    // A page without an id is kept in the list with the field unset, not dropped.
    EXPECT_FALSE(pages[1].pageId);

    // Sent with code 0, which is accepted as success just as 200 is.
    answer(Json::array({Json{{"nameEn", "Hi."}, {"nameCn", "你好。"}, {"showOrder", 7}}}), 0);
    const auto sentences = await(repository.getSelfBookPageSentenceList(1, 5, 2)).data;
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(sentences[0].showOrder, 7);

    answer(Json{{"bookName", "我的课本2"}});
    EXPECT_EQ(await(repository.getNewName()).data.bookName, QStringLiteral("我的课本2"));
    answer(Json{{"bookId", 12}, {"pageId", 3}});
    EXPECT_EQ(await(repository.addBookUnitPageData("", "b", "p1", "Hi.", "Unit 1")).data.bookId, 12);

    // Code 200 without data is a failure for the replies that need data.
    answer(none);
    EXPECT_THROW(await(repository.addBookUnitPageData("", "b", "p1", "Hi.", "Unit 1")), core::ResponseError);
    // An explicit null fails in the same way as a missing key.
    answer(nullptr);
    EXPECT_THROW(await(repository.getNewName()), core::ResponseError);

    // The writes need no data; a failing code carries the server's message.
    for (const int code : {0, 200}) {
        answer(none, code);
        // The caller sees the code as the server sent it; 0 is not turned into 200.
        EXPECT_EQ(await(repository.deleteSentenceByIdOrder(1, 2, 3, 4)).code, code);
    }
    answer(none, 500, "句子不存在");
    // A try block is used because the message is inspected as well as the type. ADD_FAILURE covers
    // the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        await(repository.topSelfTextBookPageSentence(2, 3, 1));
        ADD_FAILURE() << "code 500 succeeded";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(core::userFacingErrorMessage(error), QStringLiteral("句子不存在"));
    }
    // Code 401 ends in the same exception type as 500, so a caller catching ResponseError handles
    // both.
    answer(none, 401);
    EXPECT_THROW(await(repository.updateSelfTextBookPageSentence("", "", 2, 3)), core::ResponseError);

    // A reply that is not an object, or a wrong kind inside, fails.
    api.api->replies = {Json::array()};
    // The reply is set directly and not through the helper, because here the envelope itself has
    // the wrong shape.
    EXPECT_THROW(await(repository.getNewName()), platform::JsonTypeError);
    // The id is the string "5", which is refused instead of being converted to a number.
    answer(Json::array({Json{{"pageId", "5"}}}));
    EXPECT_THROW(await(repository.getSelfBookUnitPageList(1, 2)), platform::JsonTypeError);
}

} // namespace
} // namespace movra::features::sentence
