/*
 * Runs the voice evaluation gateway against a loopback server and checks which requests it sends,
 * what it returns or throws, and which telemetry it emits. The fixture's handlers log each request
 * and answer from paramsData and scoreAnswer, so a test sets those before it awaits evaluate(). An
 * evaluation first asks for parameters; the clientSend value in that answer then decides where the
 * next request goes. The request log and the telemetry recorder gather across all calls of one
 * test, so loops over cases must slice or clear them.
 */
#include "core/network/response_error.h"
#include "shared/ai/service_errors.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/shared/support/scripted_server.h"
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace movra::shared {
namespace {

using platform::Json;
using platform::Millis;
using vanto_audio::VoiceEvaluationRequest;

// The gateway's voice telemetry events while a test runs.
class RecordingTelemetry
{
public:
    // Holds short names in order of arrival; events other than the three handled below are
    // dropped. The remaining fields keep the values of the latest completed or failed event.
    QStringList events;
    QString channel;
    std::optional<qint64> uploadMs;
    std::optional<std::string> score;
    QString failedStage;

    // The sink lives in a process-wide singleton and captures this, so the recorder must stay at
    // one address until its destructor runs. The fixture therefore holds it through a unique_ptr.
    RecordingTelemetry()
    {
        vanto_audio::VoiceTelemetry::instance().setSink([this](const QString &event, const Json &properties) {
            if (event == u"voice_evaluation_gateway_branch") {
                events << "branch";
            } else if (event == u"voice_evaluation_gateway_completed") {
                events << "completed";
                channel = QString::fromStdString(properties.value("channel", std::string()));
                // A completed event without a score or upload_ms resets the field, so a value from
                // an earlier case cannot satisfy a later check.
                score = properties.contains("score") ? std::optional(properties["score"].get<std::string>())
                                                     : std::nullopt;
                uploadMs = properties.contains("upload_ms") ? std::optional(properties["upload_ms"].get<qint64>())
                                                            : std::nullopt;
            } else if (event == u"voice_evaluation_gateway_failed") {
                events << "failed";
                failedStage = QString::fromStdString(properties.value("stage", std::string()));
            }
        });
    }
    // Removes the sink before the fields go away; an event sent afterwards would otherwise write
    // through a dangling this.
    ~RecordingTelemetry() { vanto_audio::VoiceTelemetry::instance().setSink(nullptr); }
};

const char *kScoreAnswer = R"({"code":200,"msg":"","data":{"score":"88","pronFluency":"90"}})";

// The API server's evaluation endpoints and an outside evaluation service,
// on one loopback server. The parameter answer is set by each test.
class VoiceEvaluationGatewayTest : public ::testing::Test
{
protected:
    // Becomes the "data" part of the parameter answer. The handler reads it on each request, so a
    // test can change it between evaluations without restarting the server.
    Json paramsData;
    // This is the whole response body rather than just its data, which lets a case answer with a
    // failing envelope.
    std::string scoreAnswer = kScoreAnswer;
    // Declared before the server because members are destroyed in reverse order: the server, whose
    // handlers use these members, goes first.
    test::RequestLog log;

    test::ScriptedServer server{[this](httplib::Server &s) {
        for (const char *path : {"/api/abilityEncryption/voiceEvaluationWordParams",
                                 "/api/abilityEncryption/voiceEvaluationParams"}) {
            s.Post(path, [this](const httplib::Request &req, httplib::Response &res) {
                log.add(req);
                res.set_content(Json{{"code", 200}, {"msg", ""}, {"data", paramsData}}.dump(), "application/json");
            });
        }
        for (const char *path : {"/api/abilityEncryption/voiceEvaluationWordV2", "/api/abilityEncryption/voiceEvaluationV2",
                                 "/api/abilityEncryption/voiceEvaluationResultText"}) {
            // All three scoring endpoints give the same answer, so the returned score cannot
            // reveal the route taken. Tests have to look at the logged path for that.
            s.Post(path, [this](const httplib::Request &req, httplib::Response &res) {
                log.add(req);
                res.set_content(scoreAnswer, "application/json");
            });
        }
        // Answers plain text instead of a JSON envelope; the gateway is expected to hand this text
        // on to the result endpoint unchanged.
        s.Post("/outside/evaluate", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            res.set_content("raw-result-42", "text/plain");
        });
    }};

    QTemporaryDir dir;
    // Initialised from dir, so it must be declared after it. The file disappears with the
    // temporary folder.
    QString wavPath = dir.filePath(QStringLiteral("take.wav"));
    std::unique_ptr<RecordingTelemetry> telemetry = std::make_unique<RecordingTelemetry>();
    std::shared_ptr<platform::HttpClient> api = test::makeTestApiClient(server.url("/api/"));

    VoiceEvaluationGatewayTest()
    {
        // The 16000 and 1 given to makeWav come back as sampleRate and channel in the description
        // sent to the outside service. EXPECT is used since ASSERT macros contain a return and
        // cannot stand in a constructor.
        EXPECT_TRUE(test::writeFile(wavPath, test::makeWav(16000, 1, test::tone(16000, 1, 440, 1600))));
    }

    VoiceEvaluationGateway gateway(OutsideAddressPolicy policy = {.allowLoopback = true})
    {
        return VoiceEvaluationGateway(api, nullptr, policy);
    }

    // The audioType and channel values contradict the recording on purpose, to show that they are
    // overwritten. "keep" and "other" must survive, and the missing sampleRate and sampleBytes
    // must be added.
    Json templateJson() const
    {
        return {{"start", {{"param", {{"audio", {{"audioType", "mp3"}, {"channel", 9}, {"keep", "me"}}},
                                      {"request", {{"ref", "x"}}}}}}},
                {"other", 1}};
    }
};

TEST_F(VoiceEvaluationGatewayTest, RejectsBadRequestsBeforeSending)
{
    const struct
    {
        // Each request leaves exactly one required value empty, and the thrown ArgumentError must
        // carry that value's name.
        VoiceEvaluationRequest request;
        QString name;
    } cases[] = {
        {VoiceEvaluationRequest::sentence({}, QStringLiteral("Hi.")), QStringLiteral("artifactPath")},
        {VoiceEvaluationRequest::sentence(wavPath, {}), QStringLiteral("referenceText")},
        {VoiceEvaluationRequest::word(wavPath, QStringLiteral("cat"), {}), QStringLiteral("targetId")},
    };
    for (const auto &c : cases) {
        try {
            test::await(gateway().evaluate(c.request));
            ADD_FAILURE() << "accepted a request without " << c.name.toStdString();
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), c.name);
        }
    }
    // The arguments are checked before any work starts: not even the parameter request or a branch
    // event may happen.
    EXPECT_TRUE(log.all().empty());
    EXPECT_TRUE(telemetry->events.isEmpty());
}

// Number 2 or text "2" sends the recording to the V2 endpoint, and 1 sends it to the outside
// address and then posts that answer for scoring. The other values tried here, including text that
// is no number and a missing key, post the parameters themselves for scoring.
TEST_F(VoiceEvaluationGatewayTest, ServerChoosesTheRoute)
{
    const struct
    {
        const char *name;
        // A null value stands for a parameter answer without the clientSend key.
        Json clientSend;
        QString channel;
        const char *scorePath;
    } cases[] = {
        {"integer 2", 2, QStringLiteral("v2_audio"), "/api/abilityEncryption/voiceEvaluationWordV2"},
        {"text 2", "2", QStringLiteral("v2_audio"), "/api/abilityEncryption/voiceEvaluationWordV2"},
        {"integer 1", 1, QStringLiteral("third_party_upload"), "/api/abilityEncryption/voiceEvaluationResultText"},
        {"not a number", "abc", QStringLiteral("result_text"), "/api/abilityEncryption/voiceEvaluationResultText"},
        {"zero", 0, QStringLiteral("result_text"), "/api/abilityEncryption/voiceEvaluationResultText"},
        {"three", 3, QStringLiteral("result_text"), "/api/abilityEncryption/voiceEvaluationResultText"},
        {"absent", nullptr, QStringLiteral("result_text"), "/api/abilityEncryption/voiceEvaluationResultText"},
    };
    for (const auto &c : cases) {
        // The address and template are present in every case, so the difference in route comes
        // from clientSend alone.
        paramsData = {{"url", server.url("/outside/evaluate").toStdString()}, {"params", templateJson()}};
        if (!c.clientSend.is_null())
            paramsData["clientSend"] = c.clientSend;
        // The log is not cleared between cases; this count marks where the requests of the current
        // case begin.
        const size_t before = log.all().size();
        const auto result =
            test::await(gateway().evaluate(VoiceEvaluationRequest::word(wavPath, QStringLiteral("cat"), QStringLiteral("w-7"))));
        EXPECT_EQ(result.data.score, QStringLiteral("88")) << c.name;
        EXPECT_EQ(telemetry->channel, c.channel) << c.name;
        EXPECT_EQ(telemetry->score, "88") << c.name;
        // An upload time is reported only when an outside upload took place.
        EXPECT_EQ(telemetry->uploadMs.has_value(), c.channel == u"third_party_upload") << c.name;

        const auto all = log.all();
        const std::vector<test::SeenRequest> seen(all.begin() + long(before), all.end());
        ASSERT_EQ(seen.back().path, c.scorePath) << c.name;
        const auto &params = seen.front();
        EXPECT_EQ(params.path, "/api/abilityEncryption/voiceEvaluationWordParams");
        ASSERT_EQ(params.files.count("file"), 1u);
        EXPECT_EQ(params.files.at("file").filename, "take.wav");
        EXPECT_EQ(params.files.at("word").content, "cat");
        EXPECT_EQ(params.files.at("wordBasicId").content, "w-7");

        if (c.channel == u"v2_audio") {
            ASSERT_EQ(seen.size(), 2u) << c.name;
            EXPECT_EQ(seen[1].files.at("file").content, params.files.at("file").content) << "the recording goes twice";
        } else if (c.channel == u"third_party_upload") {
            // The order is parameters, outside upload, result text, because the last request
            // carries what the upload returned.
            ASSERT_EQ(seen.size(), 3u) << c.name;
            const auto &upload = seen[1];
            EXPECT_EQ(upload.path, "/outside/evaluate");
            EXPECT_EQ(upload.headers.at("request-index"), "0");
            // These headers belong to calls to our own API and must not reach a server outside it.
            for (const char *apiHeader : {"sign", "timestamp", "deviceid", "phonetype", "version"})
                EXPECT_EQ(upload.headers.count(apiHeader), 0u) << apiHeader << " leaked to the outside service";
            EXPECT_EQ(upload.files.at("audio").content, params.files.at("file").content);
            const Json description = Json::parse(upload.files.at("text").content);
            // From the template, audioType "mp3" turns into "wav" and channel 9 into 1 to match
            // the file, the two sample fields are added, and "keep" stays.
            EXPECT_EQ(description["start"]["param"]["audio"],
                      Json({{"audioType", "wav"}, {"channel", 1}, {"keep", "me"}, {"sampleRate", 16000}, {"sampleBytes", 2}}));
            EXPECT_EQ(description["other"], 1);
            EXPECT_EQ(Json::parse(seen[2].body),
                      Json({{"text", "raw-result-42"}, {"wordOrSentence", "cat"}, {"wordBasicId", "w-7"}}));
        } else {
            ASSERT_EQ(seen.size(), 2u) << c.name;
            const Json body = Json::parse(seen[1].body);
            // The text key has to come first in the body, and its value is a nested object, not
            // JSON packed into a string.
            EXPECT_EQ(body.begin().key(), "text");
            EXPECT_EQ(body["text"], paramsData) << c.name << ": the parameters go back as an object";
        }
    }
}

TEST_F(VoiceEvaluationGatewayTest, SentenceNeverSendsAWordId)
{
    paramsData = {{"clientSend", 0}, {"k", "v"}};
    VoiceEvaluationRequest request = VoiceEvaluationRequest::sentence(wavPath, QStringLiteral("I am here."));
    // Sets an id that a sentence has no use for, to prove that neither the form fields nor the
    // scoring body pass it on. The comparison of the whole body below would fail on an extra
    // wordBasicId.
    request.targetId = QStringLiteral("ignored");
    test::await(gateway().evaluate(request));
    const auto seen = log.all();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/api/abilityEncryption/voiceEvaluationParams");
    EXPECT_EQ(seen[0].files.at("sentence").content, "I am here.");
    EXPECT_EQ(seen[0].files.count("wordBasicId"), 0u);
    EXPECT_EQ(Json::parse(seen[1].body), Json({{"text", paramsData}, {"wordOrSentence", "I am here."}}));
}

// The stage tells how far an evaluation got: params before a route is known, upload for anything
// wrong with the address or template, result for the scoring answer. The exception text is
// compared in full, so "[500] 评分失败" pins the code in brackets before the server's message.
TEST_F(VoiceEvaluationGatewayTest, FailuresAreReportedWithTheirStage)
{
    const QString loopbackUpload = server.url("/outside/evaluate");
    const struct
    {
        const char *name;
        Json params;
        std::string score;
        // The single flag is allowLoopback. With false, the loopback address is refused and the
        // message names it without its path.
        OutsideAddressPolicy policy;
        QString stage;
        QString message;
    } cases[] = {
        {"empty parameters", Json::object(), kScoreAnswer, {true}, QStringLiteral("params"),
         QStringLiteral("评测服务未返回有效参数，请稍后重试")},
        {"score envelope fails", Json{{"clientSend", 2}}, R"({"code":500,"msg":"评分失败"})", {true},
         QStringLiteral("result"), QStringLiteral("[500] 评分失败")},
        {"upload address missing", Json{{"clientSend", 1}}, kScoreAnswer, {true}, QStringLiteral("upload"),
         QStringLiteral("Voice evaluation upload URL is missing")},
        {"plain http refused in product builds", Json{{"clientSend", 1}, {"url", loopbackUpload.toStdString()}},
         kScoreAnswer, {false}, QStringLiteral("upload"), QStringLiteral("refused server-given address http://127.0.0.1")},
        {"template without start.param.audio",
         Json{{"clientSend", 1}, {"url", loopbackUpload.toStdString()}, {"params", {{"start", {{"param", 1}}}}}},
         kScoreAnswer, {true}, QStringLiteral("upload"), QStringLiteral("评测服务缺少 start.param.audio 参数")},
    };
    for (const auto &c : cases) {
        paramsData = c.params;
        scoreAnswer = c.score;
        // Clearing makes last() belong to this case. failedStage is not reset, but a "failed"
        // event here means it has just been overwritten.
        telemetry->events.clear();
        try {
            test::await(gateway(c.policy).evaluate(VoiceEvaluationRequest::sentence(wavPath, QStringLiteral("Hi."))));
            ADD_FAILURE() << c.name << " succeeded";
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message) << c.name;
        }
        EXPECT_EQ(telemetry->events.last(), QStringLiteral("failed")) << c.name;
        EXPECT_EQ(telemetry->failedStage, c.stage) << c.name;
    }
    // The log covers all cases, so this also shows that a refused address and an unusable template
    // are detected before anything is uploaded.
    EXPECT_TRUE(log.at("/outside/evaluate").empty()) << "nothing reached the outside service";
}

// The format is the lower-cased suffix of the file name. A dot in a folder name does not count, so
// "/a.b/c.Wav" gives "wav", and an empty suffix as in "dot." gives "unknown".
TEST(VoiceEvaluationGateway, FileFormatOfThePath)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/rec/take.wav", "wav"}, {"/rec/B.MP3", "mp3"}, {"/rec/noext", "unknown"}, {"/rec/dot.", "unknown"},
        {"/a.b/c.Wav", "wav"},
    };
    for (const auto &[path, format] : cases)
        EXPECT_EQ(VoiceEvaluationGateway::fileFormatOf(QString::fromLatin1(path)), QString::fromLatin1(format)) << path;
}

} // namespace
} // namespace movra::shared
