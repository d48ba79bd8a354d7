// The shared service clients against the stand-in: the API endpoints and the
// outside services their answers point at, all on the one loopback server.

#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "platform/async/cancel_token.h"
#include "platform/http/http_error.h"
#include "shared/ai/ark_responses_client.h"
#include "shared/asr/asr_service.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "shared/upload/ali_oss_upload_service.h"
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <httplib.h>

namespace movra::test {
namespace {

using platform::Json;
using platform::Millis;

const shared::OutsideAddressPolicy kLoopback{.allowLoopback = true};

class SharedServicesStandInTest : public StandInTest
{
protected:
    // The body runs after the member initialisers, so the folder and the path exist by now. EXPECT
    // is used because gtest's ASSERT macros cannot appear in a constructor.
    SharedServicesStandInTest()
    {
        EXPECT_TRUE(writeFile(wavPath, makeWav(16000, 1, tone(16000, 1, 440, 1600))));
    }

    // The paths that reached the stand-in, in order.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> result;
        for (const auto &call : server->calls())
            result.push_back(call.path);
        return result;
    }
    // Compares the whole path and keeps the order of arrival, so index 0 is the earliest call; the
    // result is empty when none matched.
    std::vector<tools::ReceivedCall> callsTo(const std::string &path) const
    {
        std::vector<tools::ReceivedCall> result;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                result.push_back(call);
        }
        return result;
    }
    std::shared_ptr<platform::HttpClient> apiClient()
    {
        return makeClient(QString::fromStdString(server->baseUrl()));
    }

    QTemporaryDir dir;
    // Must stay below dir: members are initialised in the order of declaration, and this
    // initialiser uses the folder.
    QString wavPath = dir.filePath(QStringLiteral("take.wav"));
};

TEST_F(SharedServicesStandInTest, EachEvaluationRouteScoresTheRecording)
{
    // The clientSend value in the parameter answer picks the route. The sample answer leads to an
    // upload to the outside address and then to the result endpoint, three requests. With 2 the
    // recording goes to the API again, and with 0 the parameters themselves go to the result
    // endpoint, two requests each.
    const struct
    {
        const char *name;
        std::optional<Json> clientSend; // empty: the sample answer's route
        std::vector<std::string> paths;
    } cases[] = {
        {"upload to the named address",
         std::nullopt,
         {"abilityEncryption/voiceEvaluationWordParams", "outside/evaluate",
          "abilityEncryption/voiceEvaluationResultText"}},
        {"recording again", Json(2), {"abilityEncryption/voiceEvaluationWordParams", "abilityEncryption/voiceEvaluationWordV2"}},
        {"parameters back", Json(0), {"abilityEncryption/voiceEvaluationWordParams", "abilityEncryption/voiceEvaluationResultText"}},
    };
    for (const auto &c : cases) {
        // paths() is compared as a whole below, so the calls of the previous round have to go.
        server->clearCalls();
        if (c.clientSend)
            rule({{"path", "abilityEncryption/voiceEvaluationWordParams"},
                  {"data", {{"clientSend", *c.clientSend}, {"k", "v"}}},
                  {"times", 1}});
        shared::VoiceEvaluationGateway gateway(apiClient(), nullptr, kLoopback);
        const auto score = await(gateway.evaluate(
            vanto_audio::VoiceEvaluationRequest::word(wavPath, QStringLiteral("good"), QStringLiteral("w-1"))));
        EXPECT_EQ(score.data.score, QStringLiteral("86")) << c.name;
        ASSERT_TRUE(score.data.textScoreList) << c.name;
        EXPECT_EQ(score.data.textScoreList->size(), 2u) << c.name;
        EXPECT_EQ(paths(), c.paths) << c.name;

        const auto results = callsTo("abilityEncryption/voiceEvaluationResultText");
        if (!c.clientSend) {
            // The upload's own answer went back to the result endpoint as its text.
            const auto upload = callsTo("outside/evaluate");
            ASSERT_EQ(upload.size(), 1u);
            EXPECT_EQ(upload[0].status, 200);
            // The outside address must not receive the API signature header.
            EXPECT_FALSE(upload[0].headers.contains("sign"));
            ASSERT_EQ(results.size(), 1u);
            EXPECT_TRUE(Json::parse(results[0].body)["text"].is_string());
        } else if (*c.clientSend == 0) {
            ASSERT_EQ(results.size(), 1u);
            // The complete data object comes back as the text, including the entry "k" that the
            // client knows nothing about.
            EXPECT_EQ(Json::parse(results[0].body)["text"], Json({{"clientSend", 0}, {"k", "v"}}));
        }
    }
}

TEST_F(SharedServicesStandInTest, AnEvaluateRuleScriptsTheScoreOnce)
{
    // One word entry holding a single phone, "ae", scored 90.
    const Json phones = Json::array({{{"phoneList", Json::array({{{"ipaId", "ae"}, {"phoneScore", 90}}})}}});
    const struct
    {
        const char *name;
        Json rule;
        std::optional<QString> score; // none: no score in the answer
        bool fails = false;
    } cases[] = {
        {"whole score", {{"data", {{"score", "90"}, {"textScoreList", phones}}}}, QStringLiteral("90")},
        {"decimal score", {{"data", {{"score", "85.5"}}}}, QStringLiteral("85.5")},
        {"no score", {{"data", Json::object()}}, std::nullopt},
        {"failure", {{"status", 500}}, std::nullopt, true},
    };
    for (const auto &c : cases) {
        // The table is const, so path and times are added to a copy. The local name hides the
        // fixture's rule(), which is why the call below goes through this.
        Json rule = c.rule;
        rule["path"] = "outside/evaluate";
        rule["times"] = 1;
        this->rule(rule);
        shared::VoiceEvaluationGateway gateway(apiClient(), nullptr, kLoopback);
        auto task = gateway.evaluate(
            vanto_audio::VoiceEvaluationRequest::word(wavPath, QStringLiteral("apple"), QStringLiteral("7")));
        // A status of 500 from the scoring address must surface as an exception of whatever type,
        // not as a result without a score.
        if (c.fails) {
            EXPECT_ANY_THROW(await(std::move(task))) << c.name;
            continue;
        }
        const auto scored = await(std::move(task));
        // The score is passed on as the text it arrived as: "85.5" is not rounded, and a missing
        // score stays absent instead of becoming 0.
        EXPECT_EQ(scored.data.score, c.score) << c.name;
        // A const lookup needs the key to exist. The failure case has no "data", but it has
        // already left this round through continue.
        EXPECT_EQ(scored.data.textScoreList.has_value(), c.rule["data"].contains("textScoreList")) << c.name;
    }
    // The rule is used up: the sample answer again.
    shared::VoiceEvaluationGateway gateway(apiClient(), nullptr, kLoopback);
    const auto sample = await(gateway.evaluate(
        vanto_audio::VoiceEvaluationRequest::word(wavPath, QStringLiteral("apple"), QStringLiteral("7"))));
    EXPECT_EQ(sample.data.score, QStringLiteral("86"));
}

TEST_F(SharedServicesStandInTest, RecognitionRetriesOnceWithAFreshToken)
{
    // The service's temporary files go into the test's own folder, which is removed together with
    // the fixture.
    shared::AsrService service(apiClient(), {.tempFolder = dir.filePath(QStringLiteral("asr")), .addressPolicy = kLoopback});

    EXPECT_EQ(await(service.recognizeVoice(wavPath, {})), QStringLiteral("good morning"));
    ASSERT_EQ(callsTo("outside/nls").size(), 1u);

    server->clearCalls();
    // Makes the first recognition call of this round fail as a refused token; since the rule
    // counts once, the repeated call gets the normal answer.
    rule({{"path", "outside/nls"}, {"code", 40000001}, {"times", 1}});
    EXPECT_EQ(await(service.recognizeVoice(wavPath, {})), QStringLiteral("good morning"));
    // Token, refused call, new token, accepted call. The caller sees only the text, and the second
    // token must differ from the first.
    EXPECT_EQ(paths(), std::vector<std::string>({"abilityEncryption/getAliNlsAsrToken", "outside/nls",
                                                 "abilityEncryption/getAliNlsAsrToken", "outside/nls"}));
    const auto nls = callsTo("outside/nls");
    ASSERT_EQ(nls.size(), 2u);
    EXPECT_EQ(nls[0].status, 403);
    EXPECT_EQ(nls[1].status, 200);
    EXPECT_NE(nls[0].headers.at("x-nls-token"), nls[1].headers.at("x-nls-token"));

    // A refused token stays refused, and so does one the stand-in never issued.
    for (const std::string &token : {nls[0].headers.at("x-nls-token"), std::string("made-up")}) {
        // Filling the bean by hand skips the token endpoint and its retry. voiceToTextNls()
        // reports the refusal as a status instead of throwing.
        shared::VoiceAliNlsAsrTokenBean bean;
        bean.appkey = QStringLiteral("stand-in-appkey");
        bean.token = QString::fromStdString(token);
        bean.dashscopeUrl = QString::fromStdString(server->baseUrl() + "outside/nls");
        EXPECT_EQ(await(service.voiceToTextNls(wavPath, bean)).status, shared::NlsAsrResult::kAuthFailed) << token;
    }

    // The server route when the token answer asks for it.
    server->clearCalls();
    // With asrClientSend "2" the recording goes to the API's own voiceTranslate endpoint, and no
    // call to outside/nls may appear in the paths.
    rule({{"path", "abilityEncryption/getAliNlsAsrToken"}, {"data", {{"asrClientSend", "2"}}}, {"times", 1}});
    EXPECT_EQ(await(service.recognizeVoice(wavPath, {})), QStringLiteral("good morning"));
    EXPECT_EQ(paths(), std::vector<std::string>({"abilityEncryption/getAliNlsAsrToken", "abilityEncryption/voiceTranslate"}));
}

class StreamStandInTest : public SharedServicesStandInTest
{
protected:
    QString address() const { return QString::fromStdString(server->baseUrl() + "outside/responses"); }
    static shared::ArkResponseParams params()
    {
        return {.model = QStringLiteral("model-x"),
                .input = {shared::ArkMessageParams::of(shared::ChatRole::user, QStringLiteral("hello"))},
                .stream = true};
    }
    // Hides the inherited API client of the same name: inside the stream tests, `client` means
    // this one.
    shared::ArkResponsesClient client{core::ApiHttpClients::makeAiClient(false),
                                      shared::SseClient::Options{.addressPolicy = kLoopback}};
};

TEST_F(StreamStandInTest, TheAnswerArrivesChunkByChunk)
{
    // Each callback receives the whole text so far, not just the new piece: "Good" is followed by
    // "Good morning".
    QStringList deltas;
    const QString text = await(client.generate(
        {}, [&](const QString &soFar) { deltas << soFar; }, params(), QStringLiteral("tok-1"), address()));

    EXPECT_EQ(text, QStringLiteral("Good morning, Lily! Shall we read?"));
    // An ASSERT, because the lines below read the first two entries and must not run on a shorter
    // list.
    ASSERT_GE(deltas.size(), 8);
    EXPECT_EQ(deltas.first(), QStringLiteral("Good"));
    EXPECT_EQ(deltas[1], QStringLiteral("Good morning"));
    // The stand-in records the stream once it has sent its end.
    EXPECT_TRUE(runUntil([&] { return !callsTo("outside/responses").empty(); }, 5000));
    const auto seen = callsTo("outside/responses");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, 200);
    // The token given to generate() travels as a bearer token in the authorization header.
    EXPECT_EQ(seen[0].headers.at("authorization"), "Bearer tok-1");
}

TEST_F(StreamStandInTest, CancellingHalfwayStopsTheStream)
{
    // Cancelled from inside the callback, on the third text, while the stream is still being read.
    platform::CancelToken token;
    QStringList deltas;
    auto task = client.generate(
        token,
        [&](const QString &soFar) {
            deltas << soFar;
            if (deltas.size() == 3)
                token.cancel();
        },
        params(), QStringLiteral("tok"), address());

    // Cancelling ends the task with an exception; the partial text is not returned as a result.
    EXPECT_THROW(await(std::move(task)), platform::CancelledError);
    EXPECT_TRUE(runUntil([&] { return !callsTo("outside/responses").empty(); }, 5000));
    const auto seen = callsTo("outside/responses");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, 499) << "the stand-in streamed to the end";
    EXPECT_EQ(deltas.size(), 3) << "no delta after the cancellation";
}

TEST_F(SharedServicesStandInTest, UploadGoesToTheStorageAndAStalledOneTimesOut)
{
    const QString picture = dir.filePath(QStringLiteral("avatar.jpg"));
    ASSERT_TRUE(writeFile(picture, QByteArray("\xFF\xD8\xFF\xE0 stand-in picture", 22)));
    shared::AliOssUploadService::Options options;
    // Three separate limits. The receive limit is by far the shortest, so that the stalled upload
    // below trips that one and does so quickly.
    options.connectTimeout = Millis(1000);
    options.sendTimeout = Millis(1000);
    options.receiveTimeout = Millis(300);
    options.allowLoopbackHttp = true;
    shared::AliOssUploadService service(apiClient(), options);

    // The upload itself goes to outside/oss, while the returned address lies under outside/files/
    // followed by the same key that was sent as a form field.
    EXPECT_EQ(await(service.uploadAvatar(picture)),
              QString::fromStdString(server->baseUrl() + "outside/files/avatar/stand-in-upload.jpg"));
    const auto uploads = callsTo("outside/oss");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].status, 200);
    std::map<std::string, std::string> fields(uploads[0].formFields.begin(), uploads[0].formFields.end());
    EXPECT_EQ(fields["key"], "avatar/stand-in-upload.jpg");
    EXPECT_EQ(fields["signature"], "stand-in-signature");

    // The answer is held back for 5000 ms, well beyond the 300 ms receive limit, so the error must
    // be a receive timeout and not a connect or send timeout.
    rule({{"path", "outside/oss"}, {"delayMs", 5000}, {"times", 1}});
    try {
        await(service.uploadAvatar(picture));
        ADD_FAILURE() << "a stalled upload succeeded";
    } catch (const platform::HttpError &error) {
        EXPECT_EQ(error.kind(), platform::HttpErrorKind::receiveTimeout);
    }
}

TEST_F(SharedServicesStandInTest, TheStorageServesTheLastUploadOnlyWhileItIsAPicture)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    // Encodes the picture in memory. The buffer must be open before save() writes to it, and &&
    // keeps that order and stops when opening fails.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    const QString picture = dir.filePath(QStringLiteral("upload.jpg"));
    shared::AliOssUploadService::Options options;
    options.allowLoopbackHttp = true;
    shared::AliOssUploadService service(apiClient(), options);
    // Fetches the picture the way an outside viewer would, without the API client or its
    // signature.
    httplib::Client viewer("127.0.0.1", server->port());

    // A refused file stands between two real pictures, so the last round shows that a new upload
    // makes the address work again.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool served;
    } cases[] = {
        {"a picture", png, true},
        {"bytes that only start like a JPEG", QByteArray("\xFF\xD8\xFF\xE0 stand-in picture", 22), false},
        {"a picture again", png, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(picture, c.bytes));
        // The upload succeeds in every round, even for bytes that are no picture; the difference
        // shows only when the address is fetched.
        const QString address = await(service.uploadAvatar(picture));
        const std::string prefix = server->baseUrl();
        ASSERT_TRUE(address.toStdString().starts_with(prefix));
        const auto served = viewer.Get("/" + address.toStdString().substr(prefix.size()));
        // The result converts to false when no response came at all, and reading the status would
        // then be invalid.
        ASSERT_TRUE(served);
        if (c.served) {
            EXPECT_EQ(served->status, 200);
            // The type follows the content: the address ends in .jpg, yet the uploaded bytes are a
            // PNG.
            EXPECT_EQ(served->get_header_value("Content-Type"), "image/png");
            EXPECT_EQ(QByteArray::fromStdString(served->body), c.bytes);
        } else {
            EXPECT_EQ(served->status, 404);
        }
    }
}

} // namespace
} // namespace movra::test
