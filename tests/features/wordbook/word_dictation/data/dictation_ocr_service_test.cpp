// The dictation photo check against the in-process stand-in: the route the
// token answer picks, the vision request as sent, the reply forms, the
// address and token checks and what the develop log keeps of the request.

#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"

#include "features/wordbook/data/local_file_error.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log_collector.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "platform/json/json_type_error.h"
#include "shared/ai/service_errors.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;
using test::await;

constexpr const char *kTokenPath = "chat/getHuoShanOcrTempAIBotTokenDictation";
constexpr const char *kVisionPath = "outside/vision/chat/completions";
constexpr const char *kUploadPath = "userSelfBook/ocrBookPage";
// No real picture is needed, since the tests only compare the base64 form of these bytes. Writing
// the file and building the expected text both stop at the terminating zero, so the two have the
// same length.
constexpr const char *kSheetBytes = "\xff\xd8 sheet bytes";
const QStringList kWords{QStringLiteral("apple"), QStringLiteral("pear")};

class DictationOcrServiceTest : public ::testing::Test
{
protected:
    DictationOcrServiceTest()
    {
        server.start();
        service = serviceWith(shared::OutsideAddressPolicy{.allowLoopback = true});
        // The same bytes go under three names, so a difference in the media type can come only
        // from the name.
        for (const QString &name : {sheet, QString(dir.filePath(QStringLiteral("sheet.heic"))),
                                    QString(dir.filePath(QStringLiteral("sheet")))}) {
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            file.write(kSheetBytes);
        }
    }
    ~DictationOcrServiceTest() override { server.stop(); }

    // The token answer with ocrClientSend set to the given value, or left out.
    void tokenAnswer(std::optional<std::string> clientSends,
                     std::string address = "{{baseUrl}}outside/vision/chat/completions",
                     std::optional<std::string> token = "{{freshToken}}")
    {
        Json data{{"botId", "bot-x"}, {"dashcodeUrl", std::move(address)}, {"expires_at", 1.7e9}};
        if (clientSends)
            data["ocrClientSend"] = *clientSends;
        // A token that is not given leaves the key out altogether, which is a different case from
        // an empty token; the tests use both.
        if (token)
            data["token"] = *token;
        server.setRule(tools::StandInRule::fromJson({{"path", kTokenPath}, {"data", data}}));
    }

    void visionAnswer(const Json &answer)
    {
        server.setRule(tools::StandInRule::fromJson({{"path", kVisionPath}, {"data", answer}}));
    }

    // Wraps a text the way a chat completion does: one choice, holding a message with the
    // assistant's role and the content.
    static Json answerWithContent(const std::string &content)
    {
        return Json{{"choices", Json::array({{{"message", {{"role", "assistant"}, {"content", content}}}}})}};
    }

    // Builds a service on two clients: the API client behind the repository and a separate AI
    // client. The logging switch reaches only the AI client, and the policy decides which outside
    // addresses are accepted.
    std::unique_ptr<DictationOcrService> serviceWith(shared::OutsideAddressPolicy policy, bool logging = false) const
    {
        return std::make_unique<DictationOcrService>(
            std::make_shared<WordBookRepository>(test::makeTestApiClient(QString::fromStdString(server.baseUrl()))),
            core::ApiHttpClients::makeAiClient(logging), policy);
    }

    // Picks the received calls whose path matches exactly, in the order they came. The server
    // keeps its calls until clearCalls, so loops clear them first when they count.
    std::vector<tools::ReceivedCall> callsTo(const std::string &path) const
    {
        std::vector<tools::ReceivedCall> found;
        for (const tools::ReceivedCall &call : server.calls()) {
            if (call.path == path)
                found.push_back(call);
        }
        return found;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    // Has to be declared before the sheet's path, whose initialiser calls it; members are
    // initialised in the order of declaration.
    QTemporaryDir dir;
    QString sheet = dir.filePath(QStringLiteral("sheet.PNG"));
    std::unique_ptr<DictationOcrService> service;
};

TEST_F(DictationOcrServiceTest, TheTokenAnswerPicksTheRoute)
{
    struct Case
    {
        std::optional<std::string> clientSends;
        bool vision;
    };
    // Only "1" leads to the vision request. "0", an empty text and a missing key all lead to the
    // upload, so anything but a clear yes leaves the work to the server.
    for (const Case &c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.clientSends.value_or("absent"));
        server.clearCalls();
        tokenAnswer(c.clientSends);

        const DictationOcrResult result = await(service->recognize(sheet, kWords));

        EXPECT_EQ(result.clientRecognized, c.vision);
        const auto tokens = callsTo(kTokenPath);
        ASSERT_EQ(tokens.size(), 1u) << "a fresh token for every check";
        // The query must carry the very bot id the repository publishes, as a name and value pair.
        const std::pair<std::string, std::string> botId{"botId", WordBookRepository::dictationBotId().toStdString()};
        EXPECT_NE(std::find(tokens[0].query.begin(), tokens[0].query.end(), botId), tokens[0].query.end());
        EXPECT_EQ(callsTo(kVisionPath).size(), c.vision ? 1u : 0u);
        EXPECT_EQ(callsTo(kUploadPath).size(), c.vision ? 0u : 1u);
        if (c.vision) {
            // On the vision route the text is itself JSON, with the verdicts in the order of the
            // words asked. On the upload route it is plain text and must not be parsed.
            const Json verdicts = Json::parse(result.text.toStdString());
            EXPECT_EQ(verdicts["details"][0]["standardWord"], "apple");
            EXPECT_EQ(verdicts["details"][1]["standardWord"], "pear");
        } else {
            EXPECT_EQ(result.text, QStringLiteral("food\napple\nbanana")) << "the server's text as it came";
        }
    }
}

TEST_F(DictationOcrServiceTest, TheVisionRequestCarriesThePhotoAndTheWordsRunTogether)
{
    struct Case
    {
        QString file;
        const char *mediaType;
    };
    // The upper-case ending shows that case is ignored. An ending the service has no type for, or
    // none at all, falls back to image/jpeg.
    for (const Case &c : {Case{QStringLiteral("sheet.PNG"), "image/png"}, Case{QStringLiteral("sheet.heic"), "image/jpeg"},
                          Case{QStringLiteral("sheet"), "image/jpeg"}}) {
        SCOPED_TRACE(c.file.toStdString());
        server.clearCalls();
        tokenAnswer("1");
        await(service->recognize(dir.filePath(c.file), kWords));

        const auto vision = callsTo(kVisionPath);
        ASSERT_EQ(vision.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The rest of the token differs from one answer to the next and is left open.
        EXPECT_EQ(vision[0].headers.at("authorization").rfind("Bearer stand-in-token-", 0), 0u);
        EXPECT_EQ(vision[0].headers.at("content-type"), "application/json");
        // The photo travels inside the JSON as a data address, for "sheet.PNG" one that starts
        // with "data:image/png;base64,".
        const std::string address =
            std::string("data:") + c.mediaType + ";base64," + QByteArray(kSheetBytes).toBase64().toStdString();
        // Two user messages, the photo first and the words second. The words are joined without a
        // separator, so "apple" and "pear" are sent as "applepear".
        const Json expected{
            {"messages",
             Json::array({{{"role", "user"},
                           {"content", Json::array({{{"type", "image_url"}, {"image_url", {{"url", address}}}}})}},
                          {{"role", "user"}, {"content", Json::array({{{"text", "applepear"}, {"type", "text"}}})}}})},
            {"model", WordBookRepository::dictationBotId().toStdString()},
            {"thinking", {{"type", "disabled"}}},
            {"max_tokens", 12960}};
        // The body is parsed before it is compared, so spacing in the text sent does not matter.
        EXPECT_EQ(Json::parse(vision[0].body), expected) << "keys in order";
    }
}

TEST_F(DictationOcrServiceTest, OnlyAReplyWithVerdictsIsASuccessfulCheck)
{
    const std::string verdicts = R"({"details": [{"standardWord": "apple", "status": 1}]})";
    const std::string unreadable = "抱歉，我无法直接访问这张图片。";
    const QString failed = QStringLiteral("识别失败，请重试");
    struct Case
    {
        const char *name;
        Json answer;
        QString text; // the result's text, or the exception's message
        bool succeeds;
    };
    // In the first four cases the fence, its tag in either case and the words around it fall away,
    // and exactly the verdicts remain. The others fail with the general message, except the last:
    // there the bot's own sentence becomes the message. Its opening fence and tag are removed but
    // the line break after them stays, hence the leading newline in the expected text.
    const Case cases[] = {
        {"a json fence", answerWithContent("```json\n" + verdicts + "\n```"), QString::fromStdString(verdicts), true},
        {"another tag, words around it", answerWithContent("结果如下：\n```JSON\n" + verdicts + "\n```\n请查收"),
         QString::fromStdString(verdicts), true},
        {"a fence without tag or end", answerWithContent("```\n" + verdicts), QString::fromStdString(verdicts), true},
        {"a plain reply", answerWithContent(verdicts), QString::fromStdString(verdicts), true},
        {"no choices", Json{{"choices", Json::array()}}, failed, false},
        {"no message", Json{{"choices", Json::array({Json::object()})}}, failed, false},
        {"empty details", answerWithContent(R"({"details": []})"), failed, false},
        {"details of another kind", answerWithContent(R"({"details": {}})"), failed, false},
        {"a list, not an object", answerWithContent("[1]"), failed, false},
        {"not JSON", answerWithContent("apple ✓ pear ✗"), failed, false},
        {"the bot cannot read the photo", answerWithContent("```json\n" + unreadable),
         QStringLiteral("\n") + QString::fromStdString(unreadable), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tokenAnswer("1");
        visionAnswer(c.answer);
        if (c.succeeds) {
            EXPECT_EQ(await(service->recognize(sheet, kWords)), (DictationOcrResult{true, c.text}));
            continue;
        }
        try {
            await(service->recognize(sheet, kWords));
            // Reached only if no exception came. One of another type is not caught here and fails
            // the test as well.
            ADD_FAILURE() << "no failure";
        } catch (const DictationOcrException &error) {
            EXPECT_EQ(error.message(), c.text);
        }
    }
}

TEST_F(DictationOcrServiceTest, ThePhotoGoesOnlyToAnAcceptedAddressWithAToken)
{
    // The file does not exist: a refusal must come before it is read.
    const QString missing = dir.filePath(QStringLiteral("gone.jpg"));
    struct Case
    {
        const char *name;
        std::string address;
        std::optional<std::string> token;
    };
    const Case cases[] = {
        {"plain http to an outside host", "http://vision.example.com/v1/chat", "{{freshToken}}"},
        {"no address", "", "{{freshToken}}"},
        {"an empty token", "{{baseUrl}}outside/vision/chat/completions", ""},
        {"no token", "{{baseUrl}}outside/vision/chat/completions", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        tokenAnswer("1", c.address, c.token);
        // The type of the exception proves the order of the checks: had the missing file been
        // opened first, a LocalFileError would have come, as the next test shows.
        EXPECT_THROW(await(service->recognize(missing, kWords)), shared::StateError);
        EXPECT_TRUE(callsTo(kVisionPath).empty());
    }

    // The same loopback address that works elsewhere is refused under the default policy. The
    // sheet exists this time, so the file can't be the cause.
    const auto strict = serviceWith(shared::OutsideAddressPolicy{});
    tokenAnswer("1");
    EXPECT_THROW(await(strict->recognize(sheet, kWords)), shared::StateError);
    EXPECT_TRUE(callsTo(kVisionPath).empty());
}

TEST_F(DictationOcrServiceTest, FailuresPassOnUnchanged)
{
    tokenAnswer("1");
    // Here the HTTP status itself is 500, which gives an HttpError. Further down the token route
    // answers with a code of 500 in its body, which gives a ResponseError.
    server.setRule(tools::StandInRule::fromJson({{"path", kVisionPath}, {"status", 500}}));
    EXPECT_THROW(await(service->recognize(sheet, kWords)), platform::HttpError);

    tokenAnswer("1");
    // A bare JSON text where an object is expected is a format error, and a "choices" that is no
    // list is a type error. An empty list, by contrast, is a failed check with its own exception,
    // as tested above.
    visionAnswer("not an object");
    EXPECT_THROW(await(service->recognize(sheet, kWords)), shared::FormatError);

    tokenAnswer("1");
    visionAnswer(Json{{"choices", "none"}});
    EXPECT_THROW(await(service->recognize(sheet, kWords)), platform::JsonTypeError);

    server.setRule(tools::StandInRule::fromJson({{"path", kTokenPath}, {"code", 500}, {"msg", "令牌失败"}}));
    EXPECT_THROW(await(service->recognize(sheet, kWords)), core::ResponseError);

    // Both routes read the photo, so a missing file must give the same error whichever one the
    // token answer picks.
    for (const char *clientSends : {"1", "0"}) {
        tokenAnswer(clientSends);
        EXPECT_THROW(await(service->recognize(dir.filePath(QStringLiteral("gone.jpg")), kWords)), LocalFileError);
    }
}

TEST_F(DictationOcrServiceTest, TheDevelopLogKeepsNeitherTheTokenNorThePhoto)
{
    // Set up before the service is built and used, so that every message of the check is captured.
    core::ScopedAppLogCapture capture;
    const auto logged = serviceWith(shared::OutsideAddressPolicy{.allowLoopback = true}, true);
    // A fixed token replaces the placeholder, so the test knows the exact text to look for in the
    // log.
    tokenAnswer("1", "{{baseUrl}}outside/vision/chat/completions", "bearer-secret-77");
    await(logged->recognize(sheet, kWords));

    const QString log = capture.messages().join(QLatin1Char('\n'));
    // Shows that the request was logged at all. With an empty log the three checks below would
    // pass without meaning anything.
    EXPECT_TRUE(log.contains(QLatin1String(kVisionPath))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("bearer-secret-77")));
    // The photo is searched for in its base64 form, as that is how it stands in the request body.
    // The joined words come from the same body, so their absence shows that the text part is left
    // out too.
    EXPECT_FALSE(log.contains(QString::fromLatin1(QByteArray(kSheetBytes).toBase64())));
    EXPECT_FALSE(log.contains(QStringLiteral("applepear")));
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
