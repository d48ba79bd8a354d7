// The sentence OCR against the in-process stand-in: the route the token
// answer picks, the vision request as sent, and the handling of the bot's
// and the server's answers.

#include "features/wordbook/learn_sentences/sentence_ocr_service.h"

#include "features/wordbook/data/local_file_error.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "shared/ai/service_errors.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;

constexpr const char *kTokenPath = "chat/getHuoShanOcrTempAIBotToken";
constexpr const char *kVisionPath = "outside/vision/chat/completions";
constexpr const char *kUploadPath = "userSelfTextBook/ocrTextBookPage";
constexpr const char *kConvertPath = "userSelfTextBook/ocrTextBookPageText";
// Contains no zero byte, so both QFile::write and QByteArray take the full text from the plain
// pointer.
constexpr const char *kPhotoBytes = "\x89PNG page bytes";

// A test sets the token answer, and if needed the vision answer, then calls recognize() and checks
// which paths the server received.
class SentenceOcrServiceTest : public ::testing::Test
{
protected:
    SentenceOcrServiceTest()
    {
        // The server must run before the service is built, because serviceWith() reads its base
        // address.
        server.start();
        service = serviceWith(shared::OutsideAddressPolicy{.allowLoopback = true});
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write(kPhotoBytes);
    }
    ~SentenceOcrServiceTest() override { server.stop(); }

    // The token answer with ocrClientSend set to the given value, or left out.
    void tokenAnswer(std::optional<std::string> clientSends,
                     std::string address = "{{baseUrl}}outside/vision/chat/completions",
                     std::string token = "{{freshToken}}")
    {
        Json data{{"dashscopeUrl", std::move(address)}, {"token", std::move(token)}};
        if (clientSends)
            data["ocrClientSend"] = *clientSends;
        server.setRule(tools::StandInRule::fromJson({{"path", kTokenPath}, {"data", data}}));
    }

    // Sets the whole reply body, not just the text, so that malformed replies can be given as
    // well; answerWithContent() builds a regular one.
    void visionContent(const Json &answer)
    {
        server.setRule(tools::StandInRule::fromJson({{"path", kVisionPath}, {"data", answer}}));
    }

    // The usual chat completion shape with a single choice, whose message holds the given text.
    static Json answerWithContent(const std::string &content)
    {
        return Json{{"choices", Json::array({{{"message", {{"role", "assistant"}, {"content", content}}}}})}};
    }

    // The policy is a parameter so that a test can build a second, stricter service against the
    // same server.
    std::unique_ptr<SentenceOcrService> serviceWith(shared::OutsideAddressPolicy policy) const
    {
        return std::make_unique<SentenceOcrService>(
            std::make_shared<WordBookRepository>(test::makeTestApiClient(QString::fromStdString(server.baseUrl()))),
            core::ApiHttpClients::makeAiClient(false), policy);
    }

    // Keeps the order of arrival, so back() is the latest call to that path.
    std::vector<tools::ReceivedCall> callsTo(const std::string &path) const
    {
        std::vector<tools::ReceivedCall> found;
        for (const tools::ReceivedCall &call : server.calls()) {
            if (call.path == path)
                found.push_back(call);
        }
        return found;
    }

    // The aiOcrResult the server was asked to convert, if it was.
    std::optional<std::string> convertedText() const
    {
        const auto calls = callsTo(kConvertPath);
        if (calls.empty())
            return std::nullopt;
        return Json::parse(calls.back().body).value("aiOcrResult", std::string("<none>"));
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    // Declared before photo, whose initializer builds its path from it.
    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("page.PNG"));
    std::unique_ptr<SentenceOcrService> service;
};

// Just the value 1 leads to the vision call followed by the conversion. 0, 2 and an absent field
// lead to the single upload call. Both routes end in the same text here, so the call counts tell
// them apart.
TEST_F(SentenceOcrServiceTest, TheTokenAnswerPicksTheRoute)
{
    struct Case
    {
        std::optional<std::string> clientSends;
        bool vision;
    };
    for (const Case &c : {Case{"1", true}, Case{"0", false}, Case{std::nullopt, false}, Case{"2", false}}) {
        SCOPED_TRACE(c.clientSends.value_or("absent"));
        // Clears the calls of the previous case, so the counts below belong to one photo.
        server.clearCalls();
        tokenAnswer(c.clientSends);

        EXPECT_EQ(await(service->recognize(photo)), QStringLiteral("I like apples.\nThis is my book."));

        const auto tokens = callsTo(kTokenPath);
        ASSERT_EQ(tokens.size(), 1u) << "a fresh token for every photo";
        const std::pair<std::string, std::string> botId{"botId", SentenceOcrService::buildBotId().toStdString()};
        // The bot id is searched for among the query items, since the request may carry others.
        EXPECT_NE(std::find(tokens[0].query.begin(), tokens[0].query.end(), botId), tokens[0].query.end());
        EXPECT_EQ(callsTo(kVisionPath).size(), c.vision ? 1u : 0u);
        EXPECT_EQ(callsTo(kConvertPath).size(), c.vision ? 1u : 0u);
        EXPECT_EQ(callsTo(kUploadPath).size(), c.vision ? 0u : 1u);
    }
}

TEST_F(SentenceOcrServiceTest, TheVisionRequestCarriesThePhotoAsADataAddressWithTheBearerToken)
{
    tokenAnswer("1");
    await(service->recognize(photo));

    const auto vision = callsTo(kVisionPath);
    ASSERT_EQ(vision.size(), 1u);
    // Searching backwards from position 0 matches at the start or not at all, so this is a prefix
    // check; the rest of the token varies.
    EXPECT_EQ(vision[0].headers.at("authorization").rfind("Bearer stand-in-token-", 0), 0u);
    EXPECT_EQ(vision[0].headers.at("content-type"), "application/json");
    const Json body = Json::parse(vision[0].body);
    // The file is named page.PNG, so the upper-case ending must still give image/png.
    const std::string address =
        "data:image/png;base64," + QByteArray(kPhotoBytes).toBase64().toStdString();
    const Json expected{
        {"messages", Json::array({{{"role", "user"},
                                   {"content", Json::array({{{"type", "image_url"}, {"image_url", {{"url", address}}}}})}}})},
        {"model", SentenceOcrService::buildBotId().toStdString()},
        {"max_tokens", 12960}};
    EXPECT_EQ(body, expected) << "keys in order, no system message and no prompt";
}

// converted is what the server gets to convert, result what the caller gets. A reply with no
// usable choice is not an error: empty text goes through the conversion and comes back empty.
TEST_F(SentenceOcrServiceTest, TheBotsAnswerIsHandledAsWritten)
{
    struct Case
    {
        const char *name;
        Json answer;
        std::optional<std::string> converted; // what the server is asked; none: not asked
        std::optional<QString> result;        // none: a SentenceOcrException
        QString message;
    };
    // Removing the opener leaves the line break after it, so the converted text starts with a
    // newline and still ends with the closing fence.
    const std::string fenced = "```json\n{\"sentences\": [\"A cat sits.\"]}\n```";
    // A reply like this is not sent for conversion; its own words become the exception's message.
    const std::string unreadable = "抱歉，我无法直接访问这张图片。";
    const Case cases[] = {
        {"fence opener removed, closing fence kept", answerWithContent(fenced),
         "\n{\"sentences\": [\"A cat sits.\"]}\n```", QStringLiteral("A cat sits."), {}},
        {"no choices: the empty text is converted and returned", Json{{"id", "x"}}, "", QString(), {}},
        {"an empty choice list", Json{{"choices", Json::array()}}, "", QString(), {}},
        {"a choice without message", Json{{"choices", Json::array({Json::object()})}}, "", QString(), {}},
        {"the server finds nothing", answerWithContent("{\"sentences\": []}"), "{\"sentences\": []}",
         std::nullopt, QStringLiteral("未识别到句子，请重新上传")},
        {"the bot cannot read the photo", answerWithContent(unreadable), std::nullopt, std::nullopt,
         QString::fromStdString(unreadable)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        tokenAnswer("1");
        visionContent(c.answer);
        // No expected result means the call must throw. The catch form is used because the message
        // is compared, and the added failure covers a call that returns normally.
        if (c.result) {
            EXPECT_EQ(await(service->recognize(photo)), *c.result);
        } else {
            try {
                await(service->recognize(photo));
                ADD_FAILURE() << "no failure";
            } catch (const SentenceOcrException &error) {
                EXPECT_EQ(error.message(), c.message);
            }
        }
        // Checked after failures too: an empty sentence list was still sent to the server, while
        // an unreadable photo was not.
        EXPECT_EQ(convertedText(), c.converted);
    }
}

// The text {} would stand out if the result were parsed or checked on this route; it must come
// back as it is, with no conversion call.
TEST_F(SentenceOcrServiceTest, TheUploadRouteReturnsTheServersDataUnchanged)
{
    tokenAnswer("0");
    server.setRule(tools::StandInRule::fromJson({{"path", kUploadPath}, {"data", "{}"}}));
    EXPECT_EQ(await(service->recognize(photo)), QStringLiteral("{}"));
    EXPECT_TRUE(callsTo(kConvertPath).empty());
}

TEST_F(SentenceOcrServiceTest, ThePhotoGoesOnlyToAnAcceptedAddressWithAToken)
{
    // The file does not exist: a refusal must come before it is read.
    const QString missing = dir.filePath(QStringLiteral("gone.jpg"));
    struct Case
    {
        const char *name;
        std::string address;
        std::string token;
    };
    const Case cases[] = {
        {"plain http to an outside host", "http://vision.example.com/v1/chat", "{{freshToken}}"},
        {"user info in the address", "https://user@vision.example.com/v1/chat", "{{freshToken}}"},
        {"no address", "", "{{freshToken}}"},
        {"no token", "{{baseUrl}}outside/vision/chat/completions", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        tokenAnswer("1", c.address, c.token);
        // A missing file gives LocalFileError once it is read, so a StateError here shows that the
        // address and the token were checked first.
        EXPECT_THROW(await(service->recognize(missing)), shared::StateError);
        EXPECT_TRUE(callsTo(kVisionPath).empty());
    }

    // Loopback only where the policy allows it.
    const auto strict = serviceWith(shared::OutsideAddressPolicy{});
    // The same address that works elsewhere in these tests is refused under the default policy,
    // even though the photo exists.
    tokenAnswer("1");
    EXPECT_THROW(await(strict->recognize(photo)), shared::StateError);
}

// Each step breaks one stage of the exchange and expects that stage's own error type. Rules stay
// in force between steps, so a later step has to replace or clear the earlier ones.
TEST_F(SentenceOcrServiceTest, FailuresPassOnUnchanged)
{
    tokenAnswer("1");
    // A failing HTTP status from the vision address gives HttpError, while an error code inside
    // the server's own answer, as in the token step below, gives ResponseError.
    server.setRule(tools::StandInRule::fromJson({{"path", kVisionPath}, {"status", 500}}));
    EXPECT_THROW(await(service->recognize(photo)), platform::HttpError);

    tokenAnswer("1");
    // Valid JSON, but a list where an object is expected, so the failure is about format and not
    // about transport.
    visionContent(Json::array({1}));
    EXPECT_THROW(await(service->recognize(photo)), shared::FormatError);

    server.setRule(tools::StandInRule::fromJson({{"path", kTokenPath}, {"code", 500}, {"msg", "令牌失败"}}));
    EXPECT_THROW(await(service->recognize(photo)), core::ResponseError);

    // Replaces the failing token rule; otherwise the call would stop there and never try to read
    // the missing file.
    tokenAnswer("1");
    EXPECT_THROW(await(service->recognize(dir.filePath(QStringLiteral("gone.jpg")))), LocalFileError);

    // Removes the malformed vision answer so that the call gets as far as the conversion. The
    // token rule goes with it and is set again.
    server.clearRules();
    tokenAnswer("1");
    server.setRule(tools::StandInRule::fromJson({{"path", kConvertPath}, {"code", 500}, {"msg", "转换失败"}}));
    EXPECT_THROW(await(service->recognize(photo)), core::ResponseError);
}

} // namespace
} // namespace movra::features::wordbook
