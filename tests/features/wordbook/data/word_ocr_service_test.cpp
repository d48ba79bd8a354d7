// The word photo recognition: its roads, the vision request and the bot's
// answer over a scripted API and a recording vision client, then both roads
// and the develop log against the in-process stand-in.

#include "features/wordbook/data/word_ocr_service.h"

#include "features/wordbook/data/local_file_error.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log_collector.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "platform/json/json_type_error.h"
#include "shared/ai/service_errors.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;

// The hex escape ends at P, which is no hex digit, so the photo is ten bytes that begin with 0x89.
// The files and the expected base64 text are both made from this string up to its terminating
// zero, so they agree.
constexpr const char *kPhotoBytes = "\x89PNG words";
const QString kVisionAddress = QStringLiteral("https://vision.example/v1/chat/completions");

// The vision endpoint: records each request and answers the given body.
class RecordingVision : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    // Written out as text when a request arrives, so a test can change it between two recognitions
    // on the same service.
    Json answer;

    // The request is copied before the reply is built, so a test can inspect what was sent.
    // Returning a response, and not an empty optional, answers in place of the network; the status
    // is 200 even for the malformed bodies, so their errors come from reading the body.
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.body = QByteArray::fromStdString(answer.dump());
        co_return response;
    }

    // Throws if no request with that index was recorded or if its body is not raw bytes, so a test
    // that parses a body has also proved how it was sent.
    Json body(std::size_t index = 0) const
    {
        return Json::parse(std::get<platform::RawBody>(requests.at(index).body).bytes.toStdString());
    }
};

Json wordOcrEnvelope(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// None leaves the ocrClientSend key out altogether, while an empty string writes the key with
// empty text. The tests need both forms, because the service must treat each as "not 1".
Json wordOcrToken(std::optional<std::string> clientSends, std::string address = kVisionAddress.toStdString(),
                  std::string token = "t-1")
{
    Json data{{"dashscopeUrl", std::move(address)}, {"token", std::move(token)}};
    if (clientSends)
        data["ocrClientSend"] = *clientSends;
    return wordOcrEnvelope(std::move(data));
}

// Puts the text at choices[0].message.content, the place from which the service takes the bot's
// answer.
Json wordOcrAnswer(const std::string &content)
{
    return Json{{"choices", Json::array({{{"message", {{"role", "assistant"}, {"content", content}}}}})}};
}

class WordOcrServiceTest : public ::testing::Test
{
protected:
    // The three files hold the same bytes and differ only in name, so a difference in the media
    // type can come only from the name. Each QFile closes at the end of its loop pass, which puts
    // the bytes on disk before a test reads them.
    WordOcrServiceTest()
    {
        vision->answer = wordOcrAnswer("apple\npear");
        aiClient->addInterceptor(vision);
        for (const char *name : {"words.PNG", "words.heic", "words"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(kPhotoBytes);
        }
    }

    // Keeps the order of sending and leaves out the query, so a whole road can be compared as one
    // list. Vision calls are not in it, as they go through the other client.
    std::vector<QString> paths() const
    {
        std::vector<QString> out;
        for (const auto &request : api.api->requests)
            out.push_back(request.path);
        return out;
    }

    // The aiOcrResult the server was asked to turn into words, if it was.
    std::optional<std::string> extracted() const
    {
        for (const auto &request : api.api->requests) {
            if (request.path == QStringLiteral("userSelfBook/ocrBookPageText"))
                return std::get<Json>(request.body).value("aiOcrResult", std::string("<none>"));
        }
        return std::nullopt;
    }

    // Members are initialised in the order of declaration: the photo path needs this directory,
    // and the service at the end needs both clients. Moving one of them below its user would read
    // an object that is not built yet.
    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("words.PNG"));
    test::ScriptedClient api;
    std::shared_ptr<RecordingVision> vision = std::make_shared<RecordingVision>();
    std::shared_ptr<platform::HttpClient> aiClient = std::make_shared<platform::HttpClient>();
    // The default policy accepts https addresses and refuses loopback ones. The bot id "bot-w"
    // comes back twice in the expectations, as the botId of the token request and as the model of
    // the vision request.
    WordOcrService service{std::make_shared<WordBookRepository>(api.client), aiClient,
                           shared::OutsideAddressPolicy{}, QStringLiteral("bot-w")};
};

// Two roads follow the token request. With "1" the photo goes to the vision bot and its answer to
// ocrBookPageText; with another value, or none, the service calls ocrBookPage and the bot hears
// nothing.
TEST_F(WordOcrServiceTest, OnlyClientSendOneAsksTheBot)
{
    struct Case
    {
        std::optional<std::string> clientSends;
        bool vision;
    };
    for (const Case &c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.clientSends.value_or("absent"));
        api.api->requests.clear();
        vision->requests.clear();
        // The replies are used in order: first the token, then the words. Both roads get the same
        // second reply, so the result looks alike and the recorded paths have to tell which road
        // was taken.
        api.api->replies = {wordOcrToken(c.clientSends), wordOcrEnvelope("apple\npear")};

        EXPECT_EQ(await(service.recognize(photo)), QStringLiteral("apple\npear"));

        ASSERT_FALSE(api.api->requests.empty());
        EXPECT_EQ(api.api->requests[0].url().toString(),
                  QStringLiteral("https://api.example/chat/getHuoShanOcrTempAIBotToken?botId=bot-w"));
        const QString next = c.vision ? QStringLiteral("userSelfBook/ocrBookPageText") : QStringLiteral("userSelfBook/ocrBookPage");
        EXPECT_EQ(paths(), (std::vector<QString>{QStringLiteral("chat/getHuoShanOcrTempAIBotToken"), next}));
        EXPECT_EQ(vision->requests.size(), c.vision ? 1u : 0u);
    }

    // The upload road makes no test of the server's empty object.
    api.api->replies = {wordOcrToken("0"), wordOcrEnvelope(Json::object())};
    // The object comes back as the text "{}". On the vision road the same data is a
    // WordOcrException, as the case "an empty object found" shows.
    EXPECT_EQ(await(service.recognize(photo)), QStringLiteral("{}"));
}

TEST_F(WordOcrServiceTest, TheVisionRequestCarriesOnlyThePhotoWithTheBearerToken)
{
    struct Case
    {
        const char *file;
        const char *mediaType;
    };
    // The upper-case PNG must still give image/png, while a different extension or a missing one
    // falls back to image/jpeg.
    for (const Case &c : {Case{"words.PNG", "image/png"}, Case{"words.heic", "image/jpeg"}, Case{"words", "image/jpeg"}}) {
        SCOPED_TRACE(c.file);
        vision->requests.clear();
        api.api->replies = {wordOcrToken("1"), wordOcrEnvelope("apple")};
        await(service.recognize(dir.filePath(QString::fromLatin1(c.file))));

        ASSERT_EQ(vision->requests.size(), 1u);
        const platform::HttpRequest &sent = vision->requests[0];
        EXPECT_EQ(sent.url().toString(), kVisionAddress);
        EXPECT_EQ(sent.headers.value("Authorization"), "Bearer t-1");
        EXPECT_EQ(sent.headers.value("Content-Type"), "application/json");
        // For words.PNG this gives "data:image/png;base64," followed by the encoded bytes, so the
        // photo travels inside the JSON body and not as a separate upload.
        const std::string address =
            std::string("data:") + c.mediaType + ";base64," + QByteArray(kPhotoBytes).toBase64().toStdString();
        // The whole body is compared, so an added field, such as a text part beside the image,
        // fails the test as surely as a missing one.
        const Json expected{
            {"messages",
             Json::array({{{"role", "user"},
                           {"content", Json::array({{{"type", "image_url"}, {"image_url", {{"url", address}}}}})}}})},
            {"model", "bot-w"},
            {"max_tokens", 12960}};
        EXPECT_EQ(vision->body(), expected) << "keys in order, no words, no thinking";
    }
}

// The extraction may answer with text, an object or a list, and the result is text in each case.
// Only the exact text "{}" or an empty object counts as nothing found.
TEST_F(WordOcrServiceTest, TheBotsAnswerReachesTheExtractionAsWritten)
{
    // The bot says here that it cannot access the text in the picture. The service must recognise
    // such an answer, skip the extraction and pass the bot's own sentence on as the error message.
    const std::string unreadable = "图片里的文字我无法直接访问，请重拍";
    const QString nothing = QStringLiteral("未识别到单词，请重新上传");
    struct Case
    {
        const char *name;
        Json answer;
        Json extraction;                    // the extraction's data
        std::optional<std::string> asked;   // the aiOcrResult sent; none: not asked
        std::optional<QString> result;      // none: a WordOcrException
        QString message;
    };
    // An answer without choices is no failure: the extraction is still asked, with empty text. In
    // the fenced case only the opening "```json" is cut off, so the text sent starts with the line
    // break after it and still ends with the closing fence.
    const Case cases[] = {
        {"no choices", Json{{"id", "x"}}, "apple", "", QStringLiteral("apple"), {}},
        {"an empty choice list", Json{{"choices", Json::array()}}, "apple", "", QStringLiteral("apple"), {}},
        {"a fenced answer keeps its closing fence", wordOcrAnswer("```json\n{\"words\": [\"pear\"]}\n```"), "pear",
         "\n{\"words\": [\"pear\"]}\n```", QStringLiteral("pear"), {}},
        {"the bot cannot reach the photo", wordOcrAnswer(unreadable), "apple", std::nullopt, std::nullopt,
         QString::fromStdString(unreadable)},
        {"nothing found", wordOcrAnswer("x"), "{}", "x", std::nullopt, nothing},
        {"an empty object found", wordOcrAnswer("x"), Json::object(), "x", std::nullopt, nothing},
        {"a blank before the braces", wordOcrAnswer("x"), " {}", "x", QStringLiteral(" {}"), {}},
        {"an empty list", wordOcrAnswer("x"), Json::array(), "x", QStringLiteral("[]"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api.api->requests.clear();
        vision->answer = c.answer;
        // The second reply is scripted for each case, but the one in which the bot cannot reach
        // the photo leaves it unused.
        api.api->replies = {wordOcrToken("1"), wordOcrEnvelope(c.extraction)};
        if (c.result) {
            EXPECT_EQ(await(service.recognize(photo)), *c.result);
        } else {
            // Catches only WordOcrException; an exception of another type leaves the test body and
            // fails the test.
            try {
                await(service.recognize(photo));
                ADD_FAILURE() << "no failure";
            } catch (const WordOcrException &error) {
                EXPECT_EQ(error.message(), c.message);
            }
        }
        // Checked after success and failure alike, because the failures differ: "nothing found" is
        // known only after the extraction was asked, while an unreachable photo ends the work
        // before it.
        EXPECT_EQ(extracted(), c.asked);
    }
}

// The photo leaves the device only after the token's address and the token itself have been
// checked. Each refusal is a StateError, and the vision client must have recorded nothing.
TEST_F(WordOcrServiceTest, ThePhotoGoesOnlyToAnAcceptedAddressWithAToken)
{
    // The file does not exist: a refusal must come before it is read.
    const QString missing = dir.filePath(QStringLiteral("gone.jpg"));
    struct Case
    {
        const char *name;
        Json token;
    };
    const Case cases[] = {
        {"plain http", wordOcrToken("1", "http://vision.example/v1/chat")},
        {"loopback in a product build", wordOcrToken("1", "https://127.0.0.1:9/v1/chat")},
        {"no address", wordOcrToken("1", "")},
        {"an empty token", wordOcrToken("1", kVisionAddress.toStdString(), "")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One reply is enough, since a refusal ends the work after the token request.
        api.api->replies = {c.token};
        EXPECT_THROW(await(service.recognize(missing)), shared::StateError);
        EXPECT_TRUE(vision->requests.empty());
    }
    // A refused address can carry a key in its path or query, and error texts tend to end up in
    // logs, so neither part may appear in the message.
    try {
        api.api->replies = {wordOcrToken("1", "http://vision.example/secret/path?key=k")};
        await(service.recognize(missing));
    } catch (const shared::StateError &error) {
        EXPECT_FALSE(error.message().contains(QStringLiteral("secret"))) << "scheme and host only";
        EXPECT_FALSE(error.message().contains(QStringLiteral("key=k")));
    }
}

// Each stage keeps its own error type: reading the file, reading the bot's answer and reading the
// token envelope.
TEST_F(WordOcrServiceTest, BadInputFailsWithItsOwnError)
{
    // The address and the token are good here, so the work gets as far as reading the missing
    // file.
    api.api->replies = {wordOcrToken("1")};
    EXPECT_THROW(await(service.recognize(dir.filePath(QStringLiteral("gone.jpg")))), LocalFileError);

    // An object whose choices is a text fails as a wrong kind of field, unlike missing choices,
    // which pass as an empty answer.
    vision->answer = Json{{"choices", "none"}};
    api.api->replies = {wordOcrToken("1")};
    EXPECT_THROW(await(service.recognize(photo)), platform::JsonTypeError);

    // Here the body as a whole is no object, which is a FormatError and not a JsonTypeError.
    vision->answer = Json::array({1});
    api.api->replies = {wordOcrToken("1")};
    EXPECT_THROW(await(service.recognize(photo)), shared::FormatError);

    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}}};
    EXPECT_THROW(await(service.recognize(photo)), core::ResponseError) << "a token answer without data";
    // The requests of the earlier steps are still in the list, so only the last one is looked at:
    // after the failed token answer no further API call was made.
    EXPECT_EQ(paths().back(), QStringLiteral("chat/getHuoShanOcrTempAIBotToken"));
}

// Runs the service over real HTTP against a server in the same process, which is why the policy
// has to allow loopback.
TEST(WordOcrServiceStandInTest, BothRoadsReadThePhotosWordsAndTheLogKeepsNeitherTokenNorPhoto)
{
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    server.start();
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("words.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPhotoBytes);
    file.close();

    // Must be in place before the first recognition, or the lines searched at the end would be
    // missing.
    core::ScopedAppLogCapture capture;
    WordOcrService service{
        std::make_shared<WordBookRepository>(test::makeTestApiClient(QString::fromStdString(server.baseUrl()))),
        core::ApiHttpClients::makeAiClient(true), shared::OutsideAddressPolicy{.allowLoopback = true}};

    EXPECT_EQ(await(service.recognize(photo)), QStringLiteral("apple\nbanana\npear"));
    // From here the token answer says "0", so the second recognition takes the upload road. Its
    // different word list shows that the road did change.
    server.setRule(tools::StandInRule::fromJson(
        {{"path", "chat/getHuoShanOcrTempAIBotToken"}, {"data", {{"ocrClientSend", "0"}}}}));
    EXPECT_EQ(await(service.recognize(photo)), QStringLiteral("food\napple\nbanana"));

    std::string token;
    for (const tools::ReceivedCall &call : server.calls()) {
        // The token is taken from the call the server received, so the test does not depend on its
        // value. "Bearer " is seven characters long, and substr(7) leaves the bare token.
        if (call.path == "outside/vision/chat/completions")
            token = call.headers.at("authorization").substr(7);
    }
    // An empty text is contained in every text, so without a token the search of the log below
    // would prove nothing.
    ASSERT_FALSE(token.empty());
    const QString log = capture.messages().join(QLatin1Char('\n'));
    // Shows that the vision call was logged at all; only then does the absence of the token and
    // the photo mean something.
    EXPECT_TRUE(log.contains(QStringLiteral("outside/vision/chat/completions"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromStdString(token)));
    EXPECT_FALSE(log.contains(QString::fromLatin1(QByteArray(kPhotoBytes).toBase64())));
    server.stop();
}

} // namespace
} // namespace movra::features::wordbook
