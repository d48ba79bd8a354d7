/*
 * Runs AsrService against a loopback HTTP server and checks both what recognizeVoice gives back
 * and what reached the server. The handlers log their requests and answer from fixture fields, so
 * a test sets clientSend and nlsAnswers first, awaits the call, and only then reads the log and
 * the token counter. The token answer decides the path: with "1" the recording is expected at the
 * recognition endpoint named in that answer, with "2" at the API's voiceTranslate route. The last
 * test needs no server and hands JSON straight to parseVoiceTranslateResponse.
 */
#include "core/network/response_error.h"
#include "platform/async/cancel_token.h"
#include "shared/ai/service_errors.h"
#include "shared/asr/asr_service.h"
#include "shared/asr/wav_resampler.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/shared/support/scripted_server.h"
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <deque>

namespace movra::shared {
namespace {

using platform::Json;

// The API server's token and recognition endpoints and a recognition
// endpoint, all on one loopback server. Answers of the recognition endpoint
// are taken from a script, in order.
class AsrServiceTest : public ::testing::Test
{
protected:
    // Goes out as asrClientSend in the token answer and so selects the route. A test that wants
    // another route must set it before calling recognizeVoice.
    std::string clientSend = "1";
    // Pairs of HTTP status and body, one used up by each upload to the recognition endpoint.
    std::deque<std::pair<int, std::string>> nlsAnswers;
    // Counts token requests and also numbers the tokens handed out. It is atomic because httplib
    // runs handlers on its own threads while the test thread reads it.
    std::atomic<int> tokens{0};
    test::RequestLog log;
    // Held only by the recognition handler. Tests assign nlsAnswers without it, so they must do so
    // while no recognition request is running.
    std::mutex mutex;

    // Declared after the fields its handlers reach through `this`, so those exist before a request
    // can arrive and outlive the server. `service` must come later still, because its initializer
    // calls server.url().
    test::ScriptedServer server{[this](httplib::Server &s) {
        s.Post("/api/abilityEncryption/getAliNlsAsrToken", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            // The first token is "tok-1" and the next "tok-2", so the x-nls-token header of an
            // upload shows which token answer it used.
            const int n = ++tokens;
            // The key holds a space and a plus sign, and the address already has a query. Together
            // they let a test check that values are percent-encoded and joined with "&" rather
            // than a second "?".
            const Json data = {{"appkey", "app k+1"},
                               {"asrClientSend", clientSend},
                               {"dashscopeUrl", server.url("/nls/asr?region=cn").toStdString()},
                               {"token", "tok-" + std::to_string(n)}};
            res.set_content(Json{{"code", 200}, {"msg", "ok"}, {"data", data}}.dump(), "application/json");
        });
        s.Post("/nls/asr", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            std::lock_guard lock(mutex);
            // An upload beyond the script gets status 500 instead of reading front() of an empty
            // deque. The pair is a copy, so status and body stay valid after pop_front().
            const auto [status, body] = nlsAnswers.empty() ? std::pair{500, std::string("{}")} : nlsAnswers.front();
            if (!nlsAnswers.empty())
                nlsAnswers.pop_front();
            res.status = status;
            res.set_content(body, "application/json");
        });
        s.Post("/api/abilityEncryption/voiceTranslate", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            res.set_content(R"({"code":200,"msg":"","data":{"message":"I am fine","needCheckGrammar":1}})",
                            "application/json");
        });
    }};

    QTemporaryDir dir;
    QString tempFolder = dir.filePath(QStringLiteral("asr-temp"));
    // The server's address is plain http on loopback, which the default policy refuses;
    // allowLoopback is what lets these tests reach the recognition endpoint.
    AsrService service{test::makeTestApiClient(server.url("/api/")),
                       AsrService::Options{.tempFolder = tempFolder,
                                           .addressPolicy = OutsideAddressPolicy{.allowLoopback = true}}};

    // Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
    // value. A failed write is reported, but the path is still returned.
    QString recording(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::writeFile(path, bytes));
        return path;
    }

    bool tempFolderEmpty() const
    {
        // A folder that was never created also lists no files, so this holds whether the service
        // removed its copy or never made one.
        return QDir(tempFolder).entryList(QDir::Files).isEmpty();
    }
};

TEST_F(AsrServiceTest, RefreshesTheTokenOnceAfterAnAuthenticationFailure)
{
    // The 403 with status 40000001 must lead to one new token and one repeated upload; the second
    // answer then succeeds.
    nlsAnswers = {{403, R"({"status":40000001,"message":"token expired"})"},
                  {200, R"({"status":20000000,"result":"hello world"})"}};
    const QByteArray wav = test::makeWav(16000, 1, test::tone(16000, 1, 300, 1600));
    const QString path = recording(QStringLiteral("answer.wav"), wav);

    EXPECT_EQ(test::await(service.recognizeVoice(path, {})), QStringLiteral("hello world"));

    // One token for the first attempt and one for the retry.
    EXPECT_EQ(tokens.load(), 2);
    const auto uploads = log.at("/nls/asr");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].headers.at("x-nls-token"), "tok-1");
    EXPECT_EQ(uploads[1].headers.at("x-nls-token"), "tok-2");
    // The address's own query stays; our values are encoded and appended.
    EXPECT_EQ(uploads[1].query, "region=cn&appkey=app%20k%2B1&format=wav&sample_rate=16000");
    EXPECT_EQ(uploads[1].headers.at("content-type"), "application/octet-stream");
    // Comparing the whole body shows that a recording already in the target format is not rebuilt,
    // header included.
    EXPECT_EQ(QByteArray::fromStdString(uploads[1].body), wav) << "a 16 kHz mono recording is sent as it is";
    // The token travels as x-nls-token only. The "sign" header belongs to requests made through
    // the API client, as the server route test shows, and must not reach this endpoint.
    EXPECT_EQ(uploads[1].headers.count("token"), 0u);
    EXPECT_EQ(uploads[1].headers.count("sign"), 0u);
    // Only converted copies are temporary; the caller's own recording must survive the call.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(AsrServiceTest, UnsuccessfulAnswersGiveEmptyText)
{
    const QString path = recording(QStringLiteral("a.wav"), test::makeWav(16000, 1, test::tone(16000, 1, 300, 160)));
    const struct
    {
        const char *name;
        std::deque<std::pair<int, std::string>> answers;
        // Only the authentication failure earns a second upload, and that retry happens once: a
        // second 403 ends the call with empty text instead of looping.
        int expectedUploads;
    } cases[] = {
        {"no status with HTTP 200", {{200, R"({"result":"ignored"})"}}, 1},
        {"success status without text", {{200, R"({"status":20000000,"result":""})"}}, 1},
        {"other failure status", {{200, R"({"status":40000005,"result":"x"})"}}, 1},
        {"authentication fails twice", {{403, R"({"status":40000001})"}, {403, R"({"status":40000001})"}}, 2},
    };
    for (const auto &c : cases) {
        // The log keeps growing over the cases, so each case counts only the uploads added since
        // this point.
        const size_t before = log.at("/nls/asr").size();
        nlsAnswers = c.answers;
        EXPECT_EQ(test::await(service.recognizeVoice(path, {})), QString()) << c.name;
        EXPECT_EQ(log.at("/nls/asr").size() - before, size_t(c.expectedUploads)) << c.name;
    }
}

TEST_F(AsrServiceTest, ConvertedRecordingGoesOutAt16kAndIsRemovedAfterwards)
{
    nlsAnswers = {{200, R"({"status":20000000,"result":"ok"})"}};
    // 4800 frames at 48 kHz last 100 ms, which is 1600 samples at 16 kHz. Both the rate and the
    // channel count differ from the target, so the recording has to be converted.
    const QString path = recording(QStringLiteral("stereo.wav"), test::makeWav(48000, 2, test::tone(48000, 2, 440, 4800)));
    EXPECT_EQ(test::await(service.recognizeVoice(path, {})), QStringLiteral("ok"));
    const auto uploads = log.at("/nls/asr");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_NE(uploads[0].query.find("sample_rate=16000"), std::string::npos);
    const QByteArray sent = QByteArray::fromStdString(uploads[0].body);
    EXPECT_EQ(test::samplesOf(sent).size(), 1600u);
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(AsrServiceTest, ServerRouteUploadsTheFileAndNeverCallsTheEndpoint)
{
    clientSend = "2";
    // 4410 frames at 44.1 kHz are also 100 ms, so 1600 samples are expected in the uploaded file.
    const QString path = recording(QStringLiteral("rec.wav"), test::makeWav(44100, 1, test::tone(44100, 1, 440, 4410)));
    EXPECT_EQ(test::await(service.recognizeVoice(path, {})), QStringLiteral("I am fine"));
    EXPECT_TRUE(log.at("/nls/asr").empty());
    const auto uploads = log.at("/api/abilityEncryption/voiceTranslate");
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].files.count("file"), 1u);
    EXPECT_EQ(test::samplesOf(QByteArray::fromStdString(uploads[0].files.at("file").content)).size(), 1600u);
    // at() throws when the header is absent, so a missing signature fails the test just as an
    // empty one does.
    EXPECT_FALSE(uploads[0].headers.at("sign").empty()) << "the server route goes through the API client";
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(AsrServiceTest, RefusesRecordingsAndAddressesBeforeUploading)
{
    const QString mp3 = recording(QStringLiteral("rec.mp3"), test::makeMp3(true));
    // A real WAV container whose samples are 24 bits wide, so it passes the container check and
    // must be stopped by the bit depth check.
    const QString wav24 = recording(QStringLiteral("rec24.wav"), test::makeWav(16000, 1, {1, 2, 3}, 24));
    // The mp3 is tried with both values of clientSend, because both routes must refuse it with the
    // same message.
    const struct
    {
        const char *clientSend;
        QString path;
        QString message;
    } cases[] = {
        {"1", mp3, QStringLiteral("NLS 只接受 WAV 录音（实际容器 mp3）")},
        {"2", mp3, QStringLiteral("NLS 只接受 WAV 录音（实际容器 mp3）")},
        {"1", wav24, QStringLiteral("NLS 只接受 16 位 PCM/WAV 录音")},
    };
    for (const auto &c : cases) {
        clientSend = c.clientSend;
        try {
            test::await(service.recognizeVoice(c.path, {}));
            ADD_FAILURE() << "accepted " << c.path.toStdString();
        } catch (const StateError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Three refused calls made three token requests, so a token is not carried over from one call
    // to the next.
    EXPECT_EQ(tokens.load(), 3) << "the token request comes first";
    EXPECT_TRUE(log.at("/nls/asr").empty());
    EXPECT_TRUE(log.at("/api/abilityEncryption/voiceTranslate").empty());

    // A product build refuses the plain-http loopback address the server named.
    AsrService strict(test::makeTestApiClient(server.url("/api/")),
                      AsrService::Options{.tempFolder = tempFolder, .addressPolicy = OutsideAddressPolicy{}});
    clientSend = "1";
    // Two channels need converting even at 16 kHz. The empty folder checked below therefore shows
    // that a refused address leaves no converted copy behind.
    const QString stereo = recording(QStringLiteral("s.wav"), test::makeWav(16000, 2, test::tone(16000, 2, 440, 160)));
    EXPECT_THROW(test::await(strict.recognizeVoice(stereo, {})), StateError);
    EXPECT_TRUE(log.at("/nls/asr").empty());
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(AsrServiceTest, CancellationIsCheckedAfterEachStep)
{
    // The token is cancelled before the call and the file does not exist. Getting CancelledError
    // rather than a file error, with no token request made, shows that cancellation is noticed
    // before either matters.
    platform::CancelToken cancelled;
    cancelled.cancel();
    EXPECT_THROW(test::await(service.recognizeVoice(QStringLiteral("/nowhere.wav"), cancelled)),
                 platform::CancelledError);
    EXPECT_EQ(tokens.load(), 0);
}

TEST(AsrParseVoiceTranslate, ReadsEveryFormOfData)
{
    // Codes 0 and 200 both count as success. Text in `data` is read as JSON only when it holds an
    // object; anything else, such as "[1,2]", becomes the message unchanged. The answer as a whole
    // may itself be JSON text.
    const struct
    {
        const char *name;
        Json answer;
        VoiceTranslateBean expected;
    } cases[] = {
        {"data object", Json{{"code", 200}, {"data", {{"message", "hi"}, {"messageList", {"a", "b"}}}}},
         VoiceTranslateBean{.message = QStringLiteral("hi"), .messageList = QStringList{"a", "b"}}},
        {"data as JSON text", Json{{"code", 0}, {"data", R"({"message":"yo","needCheckGrammar":0})"}},
         VoiceTranslateBean{.message = QStringLiteral("yo"), .needCheckGrammar = 0}},
        {"data as plain text", Json{{"code", 200}, {"data", "just words"}},
         VoiceTranslateBean{.message = QStringLiteral("just words")}},
        {"data as JSON text of a list", Json{{"code", 200}, {"data", "[1,2]"}},
         VoiceTranslateBean{.message = QStringLiteral("[1,2]")}},
        {"whole answer as JSON text", Json(R"({"code":200,"data":{"message":"t"}})"),
         VoiceTranslateBean{.message = QStringLiteral("t")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AsrService::parseVoiceTranslateResponse(c.answer).data, c.expected) << c.name;

    try {
        // The answer does carry data, but the failing code wins, and its msg is passed on in the
        // error.
        AsrService::parseVoiceTranslateResponse(Json{{"code", 500}, {"msg", "busy"}, {"data", "x"}});
        ADD_FAILURE() << "a failing code was accepted";
    } catch (const core::ResponseError &e) {
        EXPECT_EQ(e.msg(), QStringLiteral("busy"));
    }
    // A success code without data and an answer that is no object are both reported as
    // ResponseError, not as an empty result.
    EXPECT_THROW(AsrService::parseVoiceTranslateResponse(Json{{"code", 200}}), core::ResponseError);
    EXPECT_THROW(AsrService::parseVoiceTranslateResponse(Json(42)), core::ResponseError);
}

} // namespace
} // namespace movra::shared
