/*
 * Checks what voice telemetry hands to its sink: event names, properties and their order, the
 * reasons derived from errors, and the behavior with no sink or a throwing one. The fixture puts a
 * sink into the shared telemetry instance that appends to a list, while a fake clock fixes the
 * event time. A test records events and reads them back from that list, often as dumped JSON, so
 * that the order of properties counts too. The telemetry and log sinks outlive a single test, so
 * the fixture removes both when it ends.
 */
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recording/recorded_artifact.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace movra::vanto_audio {
namespace {

using platform::Json;
using platform::Millis;

// Holds copies, because the sink receives its arguments by reference.
struct SeenEvent
{
    QString name;
    Json properties;
};

// Installs a recording sink and a fake clock for one test.
class VoiceTelemetryTest : public ::testing::Test
{
protected:
    VoiceTelemetryTest()
    {
        // The sink captures the fixture, so it must not stay installed after the fixture is gone;
        // the destructor takes it out.
        telemetry().setSink([this](const QString &name, const Json &properties) {
            events.push_back({name, properties});
        });
    }
    ~VoiceTelemetryTest() override
    {
        telemetry().setSink(nullptr);
        // One test installs a log sink that writes to a local list. Removing it here covers that
        // test however it ends.
        AudioLog::setSink(nullptr);
    }

    static VoiceTelemetry &telemetry() { return VoiceTelemetry::instance(); }

    // Needs at least one recorded event, since it reads the last element. The reference holds
    // until the list is cleared or grows, so tests that loop clear the list first and call this
    // afterwards.
    const SeenEvent &only() const
    {
        // A non-fatal check, as the fatal kind returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(events.size(), 1u);
        return events.back();
    }

    // A request with all the optional parts: the id "w-9" and a locale. The word "apple" gives the
    // reference length 5 that the tests expect.
    static VoiceEvaluationRequest wordRequest()
    {
        VoiceEvaluationRequest request =
            VoiceEvaluationRequest::word(QStringLiteral("/rec/a.mp3"), QStringLiteral("apple"), QStringLiteral("w-9"));
        request.locale = QStringLiteral("en-US");
        return request;
    }

    // Requests and messages are the same for all kinds, so a difference between two cases can come
    // from the kind alone.
    static std::exception_ptr httpError(platform::HttpErrorKind kind)
    {
        return std::make_exception_ptr(platform::HttpError(kind, platform::HttpRequest(), QStringLiteral("failed")));
    }

    // The start value reappears as event_time_ms in the expected events, since no test here moves
    // the clock.
    platform::FakeClock clock{1'700'000'000'123};
    platform::ScopedClock useClock{clock};
    std::vector<SeenEvent> events;
};

TEST_F(VoiceTelemetryTest, WithoutASinkNothingHappens)
{
    // Takes out the sink that the fixture has just installed; its list must then stay empty
    // through all the calls below.
    telemetry().setSink(nullptr);
    const VoiceEvaluationRequest request = wordRequest();
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    telemetry().recordEvaluationStarted(request);
    telemetry().recordEvaluationSucceeded(request, Millis(5));
    telemetry().recordEvaluationFailed(request, Millis(5), failure);
    telemetry().recordEvaluationDiscarded(request, Millis(5), QStringLiteral("cancelled"));
    telemetry().recordEvaluationGatewayBranch(request, 2);
    // Optional values are left out in one place and given in another, so that building the
    // properties without a sink is tried with both.
    telemetry().recordEvaluationGatewayCompleted(request, QStringLiteral("v2_audio"), Millis(1), QStringLiteral("mp3"),
                                                 Millis(1), Millis(1), QStringLiteral("90"), std::nullopt);
    telemetry().recordEvaluationGatewayFailed(request, Millis(1), failure, QStringLiteral("params"));
    telemetry().recordRecordingStarted(Json{{"file_prefix", "w"}});
    telemetry().recordRecordingSourceFallback(1, Millis(3), failure, AndroidAudioSource::camcorder,
                                              AndroidAudioSource::mic);
    EXPECT_FALSE(telemetry().hasSink());
    EXPECT_TRUE(events.empty());
}

TEST_F(VoiceTelemetryTest, TheTimeComesFirstAndPropertiesAreCleaned)
{
    // One property of each kind: text, null, whole number, fraction, boolean, object and array.
    telemetry().recordRecordingStarted(Json{{"file_prefix", "word"},
                                            {"audio_source", nullptr},
                                            {"start_ms", 42},
                                            {"gain", 1.5},
                                            {"used_fallback_source", false},
                                            {"window", {{"from", 1}, {"to", 2}}},
                                            {"list", {1, 2}}});
    const SeenEvent &event = only();
    EXPECT_EQ(event.name, QStringLiteral("voice_recording_started"));
    // The null is dropped, but false is kept. Numbers and booleans keep their type, while the
    // object and the array arrive as strings of compact JSON, for instance [1,2] as "[1,2]".
    EXPECT_EQ(event.properties.dump(), Json({{"event_time_ms", 1'700'000'000'123},
                                             {"file_prefix", "word"},
                                             {"start_ms", 42},
                                             {"gain", 1.5},
                                             {"used_fallback_source", false},
                                             {"window", R"({"from":1,"to":2})"},
                                             {"list", "[1,2]"}})
                                           .dump());

    events.clear();
    // The caller's own time wins over the clock: 7 replaces the clock's value. It still comes
    // first, although the caller put it after "a".
    telemetry().recordRecordingStarted(Json{{"a", 1}, {"event_time_ms", 7}});
    EXPECT_EQ(only().properties.dump(), R"({"event_time_ms":7,"a":1})");
}

TEST_F(VoiceTelemetryTest, RequestPropertiesDropWhatTheRequestLacks)
{
    telemetry().recordEvaluationStarted(wordRequest());
    // A sentence request with no id and no locale, the counterpart of the word request above.
    telemetry().recordEvaluationSucceeded(
        VoiceEvaluationRequest::sentence(QStringLiteral("/rec/b.wav"), QStringLiteral("I am here.")), Millis(1500));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, QStringLiteral("voice_evaluation_started"));
    // The locale and id are there because wordRequest() set them; the length counts the characters
    // of "apple".
    EXPECT_EQ(events[0].properties.dump(),
              Json({{"event_time_ms", 1'700'000'000'123},
                    {"target_type", "word"},
                    {"target_id", "w-9"},
                    {"locale", "en-US"},
                    {"reference_length", 5}})
                  .dump());
    EXPECT_EQ(events[1].name, QStringLiteral("voice_evaluation_succeeded"));
    EXPECT_EQ(events[1].properties.dump(),
              Json({{"event_time_ms", 1'700'000'000'123},
                    {"target_type", "sentence"},
                    {"reference_length", 10},
                    {"elapsed_ms", 1500},
                    {"empty_result", false}})
                  .dump());
}

TEST_F(VoiceTelemetryTest, GatewayBranchChannelFollowsClientSend)
{
    // The value picks the channel: 2 gives v2_audio, 1 gives third_party_upload, and 0 gives
    // result_text. A missing value shares the channel of 0.
    const struct
    {
        std::optional<qint64> clientSend;
        const char *channel;
    } cases[] = {{2, "v2_audio"}, {1, "third_party_upload"}, {0, "result_text"}, {std::nullopt, "result_text"}};
    for (const auto &c : cases) {
        // Each case has to start from an empty list, since only() expects exactly one event.
        events.clear();
        telemetry().recordEvaluationGatewayBranch(wordRequest(), c.clientSend);
        const Json &properties = only().properties;
        EXPECT_EQ(only().name, QStringLiteral("voice_evaluation_gateway_branch"));
        EXPECT_EQ(properties["channel"], c.channel);
        // This is what tells a missing value from 0: the channel is the same, but client_send is
        // sent for 0 and left out for none.
        EXPECT_EQ(properties.contains("client_send"), c.clientSend.has_value());
        if (c.clientSend) {
            EXPECT_EQ(properties["client_send"], *c.clientSend);
        }
    }
}

TEST_F(VoiceTelemetryTest, GatewayCompletedCarriesScoreAndUploadOnlyWhenThere)
{
    // The step times are passed apart from the total. Here 100 ms for parameters, 500 ms for the
    // upload and 300 ms for the result make up the 900 ms.
    telemetry().recordEvaluationGatewayCompleted(wordRequest(), QStringLiteral("third_party_upload"), Millis(900),
                                                 QStringLiteral("mp3"), Millis(100), Millis(300),
                                                 QStringLiteral("88"), Millis(500));
    // No score and no upload time: the total of 400 ms is then 100 + 300.
    telemetry().recordEvaluationGatewayCompleted(wordRequest(), QStringLiteral("result_text"), Millis(400),
                                                 QStringLiteral("wav"), Millis(100), Millis(300), std::nullopt,
                                                 std::nullopt);
    ASSERT_EQ(events.size(), 2u);
    // A copy, because the recorded event is const-free but should stay whole while properties are
    // erased for the comparison.
    Json first = events[0].properties;
    first.erase("event_time_ms");
    // The request's properties have their own test; without them the dump shows just what this
    // event adds.
    for (const char *request : {"target_type", "target_id", "locale", "reference_length"})
        first.erase(request);
    // The upload time is the last argument, yet it stands between params_ms and result_ms, in the
    // order in which the steps run.
    EXPECT_EQ(first.dump(), Json({{"channel", "third_party_upload"},
                                  {"elapsed_ms", 900},
                                  {"file_format", "mp3"},
                                  {"score", "88"},
                                  {"params_ms", 100},
                                  {"upload_ms", 500},
                                  {"result_ms", 300}})
                                .dump());
    // Absent altogether, so a reader of the event need not tell null from a real value.
    EXPECT_FALSE(events[1].properties.contains("score"));
    EXPECT_FALSE(events[1].properties.contains("upload_ms"));
}

TEST_F(VoiceTelemetryTest, ErrorReasonsAndTypes)
{
    // Reasons follow the type of the error, not its text. The names are not always those of the
    // enum: connectTimeout becomes network_connectionTimeout and cancelled becomes network_cancel.
    // Since invalid_argument and out_of_range derive from logic_error, they have to be recognized
    // before it, or they would be reported as service_state. Whatever fits no rule is a
    // service_error, even a thrown int.
    const struct
    {
        std::exception_ptr error;
        const char *reason;
        // The bare class name without its namespace, so std::invalid_argument is sent as
        // invalid_argument.
        const char *type;
    } cases[] = {
        {httpError(platform::HttpErrorKind::connectTimeout), "network_connectionTimeout", "HttpError"},
        {httpError(platform::HttpErrorKind::sendTimeout), "network_sendTimeout", "HttpError"},
        {httpError(platform::HttpErrorKind::receiveTimeout), "network_receiveTimeout", "HttpError"},
        {httpError(platform::HttpErrorKind::badResponse), "network_badResponse", "HttpError"},
        {httpError(platform::HttpErrorKind::cancelled), "network_cancel", "HttpError"},
        {httpError(platform::HttpErrorKind::connectionError), "network_connectionError", "HttpError"},
        {httpError(platform::HttpErrorKind::unknown), "network_unknown", "HttpError"},
        {std::make_exception_ptr(std::invalid_argument("bad")), "invalid_request", "invalid_argument"},
        {std::make_exception_ptr(std::out_of_range("index")), "invalid_request", "out_of_range"},
        {std::make_exception_ptr(std::logic_error("state")), "service_state", "logic_error"},
        {std::make_exception_ptr(std::runtime_error("other")), "service_error", "runtime_error"},
        {std::make_exception_ptr(42), "service_error", "int"},
    };
    for (const auto &c : cases) {
        events.clear();
        // The stage is the caller's and passes through unchanged, whatever the error is.
        telemetry().recordEvaluationGatewayFailed(wordRequest(), Millis(12), c.error, QStringLiteral("upload"));
        const Json &properties = only().properties;
        EXPECT_EQ(only().name, QStringLiteral("voice_evaluation_gateway_failed"));
        // The streamed reason names the failing row, since all rows share these lines.
        EXPECT_EQ(properties["reason"], c.reason) << c.reason;
        EXPECT_EQ(properties["error_type"], c.type) << c.reason;
        EXPECT_EQ(properties["stage"], "upload");
        EXPECT_EQ(properties["elapsed_ms"], 12);
    }
}

TEST_F(VoiceTelemetryTest, EvaluationFailedTakesTheGivenReasonOrTheErrors)
{
    const auto timeout = httpError(platform::HttpErrorKind::connectTimeout);
    // With neither stage nor reason given, the stage is "evaluation" and the reason comes from the
    // error.
    telemetry().recordEvaluationFailed(wordRequest(), Millis(30), timeout);
    // The same timeout again, but a given reason takes precedence: empty_audio is sent and the
    // network reason is not.
    telemetry().recordEvaluationFailed(wordRequest(), Millis(30), timeout, QStringLiteral("upload"),
                                       QStringLiteral("empty_audio"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, QStringLiteral("voice_evaluation_failed"));
    EXPECT_EQ(events[0].properties["stage"], "evaluation");
    EXPECT_EQ(events[0].properties["reason"], "network_connectionTimeout");
    EXPECT_EQ(events[1].properties["stage"], "upload");
    EXPECT_EQ(events[1].properties["reason"], "empty_audio");
}

TEST_F(VoiceTelemetryTest, SourceFallbackShortensTheErrorText)
{
    // The two lengths lie on either side of the limit. 120 characters pass unchanged; 121 are cut
    // to 117 plus three dots, which is 120 again, so the shortened text still fits the limit.
    const struct
    {
        int length;
        QString sent;
    } cases[] = {
        {120, QString(120, u'e')},
        {121, QString(117, u'e') + QStringLiteral("...")},
    };
    for (const auto &c : cases) {
        events.clear();
        // The error text is the letter repeated to the wanted length, so the expected string can
        // be built the same way.
        const auto error = std::make_exception_ptr(std::runtime_error(std::string(size_t(c.length), 'e')));
        telemetry().recordRecordingSourceFallback(2, Millis(640), error, AndroidAudioSource::camcorder,
                                                  AndroidAudioSource::mic);
        EXPECT_EQ(only().name, QStringLiteral("voice_recording_source_fallback"));
        // The event time and the order of the properties are compared as well, with the error text
        // standing before the elapsed time.
        EXPECT_EQ(only().properties.dump(),
                  Json({{"event_time_ms", 1'700'000'000'123},
                        {"from", "camcorder"},
                        {"to", "mic"},
                        {"attempt", 2},
                        {"error", c.sent.toStdString()},
                        {"elapsed_ms", 640}})
                      .dump())
            << c.length;
    }
}

TEST_F(VoiceTelemetryTest, RecordingEventsAddTheArtifactAfterTheCallersProperties)
{
    RecordedArtifact artifact;
    // The extension is in capitals, while the encoder and container are expected in small letters.
    artifact.path = QStringLiteral("/rec/word_1.MP3");
    artifact.sampleRate = 16000;
    artifact.channels = 1;
    artifact.duration = Millis(2345);
    // The header told the container and channels, not the rate.
    artifact.audioInfo.container = AudioContainer::mp3;
    artifact.audioInfo.channelCount = 1;
    artifact.audioInfo.source = AudioInfoSource::container;
    artifact.requestedSampleRate = 16000;
    artifact.requestedChannels = 1;
    artifact.negotiatedSampleRate = 16000;
    artifact.peakDbfs = -3.5;
    artifact.amplitudeSampleCount = 11;

    // The artifact's part of the event in its expected order; a property added or moved in the
    // event has to be added or moved here too.
    const Json artifactProperties = {{"duration_ms", 2345},
                                     {"encoder", "mp3"},
                                     {"sample_rate", 16000},
                                     {"channels", 1},
                                     {"audio_container", "mp3"},
                                     {"audio_info_source", "container"},
                                     {"requested_sample_rate", 16000},
                                     {"requested_channels", 1},
                                     {"negotiated_sample_rate", 16000},
                                     {"peak_dbfs", -3.5},
                                     {"amplitude_sample_count", 11}};
    // Builds the expected text in three steps: the time, then the caller's properties with stage
    // and reason, then the artifact's if there is one. Keys are added one at a time, so they end
    // up in exactly that order.
    auto expected = [&](Json head, bool withArtifact) {
        Json all = {{"event_time_ms", 1'700'000'000'123}};
        for (const auto &[key, value] : head.items())
            all[key] = value;
        if (withArtifact) {
            for (const auto &[key, value] : artifactProperties.items())
                all[key] = value;
        }
        return all.dump();
    };

    telemetry().recordRecordingCompleted(artifact, Json{{"file_prefix", "word"}});
    // The reason is passed before the stage, but in the event the stage comes first. The artifact
    // goes in by pointer because a rejected recording need not have one.
    telemetry().recordRecordingRejected(Json{{"file_prefix", "word"}}, QStringLiteral("tooShort"),
                                        QStringLiteral("quality"), &artifact);
    // A recording that failed to start leaves no artifact, so its event ends with the reason.
    telemetry().recordRecordingRejected(Json{{"file_prefix", "word"}}, QStringLiteral("startFailed"),
                                        QStringLiteral("start"));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, QStringLiteral("voice_recording_completed"));
    EXPECT_EQ(events[0].properties.dump(), expected({{"file_prefix", "word"}}, true));
    EXPECT_EQ(events[1].name, QStringLiteral("voice_recording_rejected"));
    EXPECT_EQ(events[1].properties.dump(),
              expected({{"file_prefix", "word"}, {"stage", "quality"}, {"reason", "tooShort"}}, true));
    // Passing false leaves out all the artifact's properties; none of them is sent as null or
    // zero.
    EXPECT_EQ(events[2].properties.dump(),
              expected({{"file_prefix", "word"}, {"stage", "start"}, {"reason", "startFailed"}}, false));
}

TEST_F(VoiceTelemetryTest, AThrowingSinkIsLoggedAndGoesNoFurther)
{
    QStringList warnings;
    // Keeps warnings only, so log lines of other levels cannot upset the comparison at the end.
    AudioLog::setSink([&](AudioLogLevel level, const QString &message, std::exception_ptr, const QString &) {
        if (level == AudioLogLevel::warning)
            warnings << message;
    });
    // Takes the place of the fixture's sink, so nothing reaches the event list in this test.
    telemetry().setSink([](const QString &, const Json &) { throw std::runtime_error("sink down"); });
    // The exception has to end inside the telemetry call: a failing sink must not break the
    // recording that reports to it.
    EXPECT_NO_THROW(telemetry().recordRecordingStarted(Json::object()));
    // One failure gives one warning, which carries the text of the exception and ends with a line
    // break.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Voice telemetry failed: sink down\n")});
}

} // namespace
} // namespace movra::vanto_audio
