// The textbook-text operations over the scripted client: the one request of
// each (verb, address with its query, exact body text) and how the replies
// that need care come back.

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/response_error.h"
#include "shared/ai/service_errors.h"
#include "platform/json/json_type_error.h"
#include "tests/features/sentence/data/textbook_sent_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence {
namespace {

using platform::Json;
using test::await;

// Checks the repository's text operations without a server: a scripted client records what is sent
// and answers with envelopes the tests prepare. The first test runs a table of calls against their
// expected verb, address and body. The next two feed good, odd and wrong replies and separate two
// failures, JsonTypeError for data of the wrong kind and ResponseError for a failing code or
// missing data. The last one follows a recorded sentence up to the upload request. A reply has to
// be scripted before the call that consumes it.
TEST(TextbookTextRequestsTest, EveryOperationSendsItsRequest)
{
    using R = TextbookRepository;
    // A row holds a label, the call, the verb, the address with its query and the body, with
    // nullptr for the GET rows. Bodies are exact text, so key order counts:
    // getSelfBookPageSentenceList(5, 9, 3) must send page 9, then unit 3, then book 5. Different
    // numbers per argument make a swap visible.
    const std::vector<test_support::TextbookSentCase> cases = {
        {"pages", [](R &r) { r.getBookUnitPageList(34); }, "GET", "unit/getBookUnitPageList?unitId=34", nullptr},
        {"sentences", [](R &r) { r.getBookPageSentenceList(56); }, "GET", "unit/getBookPageSentenceList?pageId=56",
         nullptr},
        {"own sentences, page unit book", [](R &r) { r.getSelfBookPageSentenceList(5, 9, 3); }, "POST",
         "selfTextBook/getBookPageSentenceList", R"({"pageId":9,"unitId":3,"bookId":5})"},
        {"dig words", [](R &r) { r.getUnitSentenceDigWords(56); }, "GET", "unit/getUnitSentenceDigWords?pageId=56",
         nullptr},
        {"own dig words", [](R &r) { r.getBookPageSentenceDigWords(56); }, "GET",
         "selfTextBook/getBookPageSentenceDigWords?pageId=56", nullptr},
        {"all pages", [](R &r) { r.getBookUnitPageAllList(34); }, "GET", "unit/getBookUnitPageAllList?unitId=34",
         nullptr},
        {"grammar", [](R &r) { r.getUnitGrammarStatus(34); }, "GET", "unit/getUnitGrammarStatus?unitId=34", nullptr},
        {"units", [](R &r) { r.getBookUnitInfo(12); }, "GET", "unit/getBookUnitInfo?bookId=12", nullptr},
        {"article", [](R &r) { r.getWordsWritingInfoById(7); }, "GET",
         "userWordsWriting/getWordsWritingInfoById?writeId=7", nullptr},
        {"course article", [](R &r) { r.getCourseWordsWritingInfoById(8); }, "GET",
         "userWordsWriting/getCourseWordsWritingInfoById?courseId=8", nullptr},
        {"delete a page", [](R &r) { r.delUserSelfTextBookUnitPage(40); }, "POST",
         "userSelfTextBook/delUserSelfTextBookUnitPage", R"({"autoId":40,"type":2})"},
        {"listened task", [](R &r) { r.completeTaskDaily(R::kListenTextTaskId); }, "POST",
         "goods-info/completeTaskDaily", R"({"taskId":304})"},
        {"scene task", [](R &r) { r.completeTaskDaily(R::kSpeakingSceneTaskId); }, "POST",
         "goods-info/completeTaskDaily", R"({"taskId":305})"},
    };
    test_support::expectTextbookSent(cases);
}

TEST(TextbookTextRequestsTest, TheGrammarStatusIsANumberCut)
{
    test::ScriptedClient api;
    TextbookRepository repository(api.client);
    // A discarded Json stands for "no data key at all", which is different from a data key holding
    // null. The reply list is replaced, not extended, so nothing is left over from an earlier
    // answer.
    const auto answer = [&api](Json data) {
        Json envelope{{"code", 200}, {"msg", "ok"}};
        if (!data.is_discarded())
            envelope["data"] = std::move(data);
        api.api->replies = {envelope};
    };
    answer(1.0);
    EXPECT_EQ(await(repository.getUnitGrammarStatus(1)).data, 1);
    // The fraction is cut off, not rounded: 2.7 gives 2, where rounding would give 3.
    answer(2.7);
    EXPECT_EQ(await(repository.getUnitGrammarStatus(1)).data, 2);
    // A number written as a string is refused, even though its text could be converted.
    answer("1");
    EXPECT_THROW(await(repository.getUnitGrammarStatus(1)), platform::JsonTypeError);
    // With no data key the failure is a ResponseError, since there is no value whose kind could be
    // wrong.
    answer(Json(Json::value_t::discarded));
    EXPECT_THROW(await(repository.getUnitGrammarStatus(1)), core::ResponseError);
}

TEST(TextbookTextRequestsTest, RepliesOfTheWrongKindFailTheirCall)
{
    test::ScriptedClient api;
    TextbookRepository repository(api.client);
    // Unlike the helper in the previous test, this one puts in a data key whatever the value, so
    // reply(nullptr) sends an explicit null.
    const auto reply = [&api](Json data) { api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", data}}}; };

    // Ids are cut in the same way as the grammar status: 3.9 becomes 3.
    reply(Json::array({Json{{"pageId", 3.9}, {"pageName", "P1"}}}));
    EXPECT_EQ(await(repository.getBookUnitPageList(1)).data.front().pageId, 3);
    // The sentences arrive inside an object, under "list" next to a total, yet the caller receives
    // the plain list.
    reply(Json{{"list", Json::array({Json{{"nameEn", "Hi."}}})}, {"total", 1}});
    EXPECT_EQ(await(repository.getBookPageSentenceList(1)).data.front().nameEn, QStringLiteral("Hi."));
    // Here the payload has a data field of its own, hence the doubled .data.data when reading it.
    reply(Json{{"data", Json::array({Json{{"textList", Json::array({Json{{"underLine", 1}}})}}})}});
    EXPECT_EQ(await(repository.getUnitSentenceDigWords(1)).data.data->front().textList->front().underLine, 1);

    // The wrong kind sits one level down, inside a page, and still fails the whole call instead of
    // dropping that page.
    reply(Json::array({Json{{"sentenceList", Json::object()}}}));
    EXPECT_THROW(await(repository.getBookUnitPageAllList(1)), platform::JsonTypeError);
    reply(Json{{"data", "none"}});
    EXPECT_THROW(await(repository.getBookPageSentenceDigWords(1)), platform::JsonTypeError);
    reply(Json{{"unitList", Json::array({Json{{"unitId", "1"}}})}});
    EXPECT_THROW(await(repository.getBookUnitInfo(1)), platform::JsonTypeError);
    // Null data under a success code counts as a failed response, not as a type error.
    reply(nullptr);
    EXPECT_THROW(await(repository.getWordsWritingInfoById(1)), core::ResponseError);
    api.api->replies = {Json{{"code", 500}, {"msg", "任务失败"}}};
    EXPECT_THROW(await(repository.completeTaskDaily(304)), core::ResponseError);
}

TEST(TextbookTextRequestsTest, AReadSentenceGoesToTheSentenceEvaluation)
{
    test::ScriptedClient api;
    TextbookRepository repository(api.client);
    // An empty path is rejected before anything is sent. The check on the next line relies on this
    // being the first call on a new client.
    EXPECT_THROW(await(repository.evaluateSentenceAudio(QString(), QStringLiteral("Hi."))), shared::ArgumentError);
    EXPECT_TRUE(api.api->requests.empty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four bytes are enough, because the test ends at the first request and needs no playable
    // sound. Closing the file afterwards flushes them to disk before the repository reads it.
    file.write("RIFF");
    file.close();
    // Refusing the first request stops the evaluation there, which is why exactly one request is
    // expected below.
    api.api->replies = {Json{{"code", 500}, {"msg", "no"}}};
    EXPECT_THROW(await(repository.evaluateSentenceAudio(path, QStringLiteral("Hi."))), core::ResponseError);
    ASSERT_EQ(api.api->requests.size(), 1u);
    EXPECT_EQ(api.last().path, QStringLiteral("abilityEncryption/voiceEvaluationParams"));
    // The request must carry a multipart body, so the evaluation starts as an upload and not as a
    // JSON post.
    ASSERT_NE(api.last().multipartBody(), nullptr);
}

} // namespace
} // namespace movra::features::sentence
