/*
 * Runs the recorder end to end: a tone played into the microphone is recorded to a file, scored
 * through the gateway, and played back. SetUp builds the chain from the bottom up: server, audio
 * runtime, recorder controller, gateway, then the pronunciation session, which shares the audio
 * session of the recorder. The signals and the error callback fill string lists in the fixture,
 * which the test uses for its checks and failure texts. It needs PulseAudio, paplay and sox on the
 * machine.
 */
#include "shared/evaluation/voice_evaluation_gateway_adapter.h"
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"

#include "tests/shared/support/api_client_fixture.h"
#include "tests/shared/widgets/recorder_test_tone.h"
#include "tests/support/await_task.h"

#include "platform/http/http_client.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/voice/pronunciation_session.h"
#include "vanto_audio/src/voice/voice_evaluation_error.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using vanto_audio::AudioRuntime;
using vanto_audio::PronunciationPlayback;
using vanto_audio::VoiceRecordingPhase;

// The recorder control on the test session's microphone (the null sink's
// monitor), libmpv with the null output, and the gateway against the
// in-process stand-in.
class RecorderStandInTest : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves SetUp early. GoogleTest then skips the test body but still runs
    // TearDown, where voice and recorder may be null; resetting a null pointer does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("MOVRA_TEST_PULSEAUDIO"))
            << "no PulseAudio in this test session: run the tests through tools/run-tests-in-session.sh";
        ASSERT_FALSE(QMediaDevices::defaultAudioInput().isNull());
        // Sends the standard paths to Qt's test locations, away from the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        // Started before the gateway is built, because the client is given the server's base URL
        // at that point.
        server.start();
        AudioRuntime::Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.allowLoopbackHttp = true;
        options.playerFactory = [] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            // The null output needs no sound device but still keeps time, so playback positions
            // advance as they would on real hardware.
            playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(
                std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
        movra::test::await(runtime->initialize());
        host.setRuntime(runtime);
        // The recorder is handed just this item, not the runtime, so the item is placed under the
        // host that holds the runtime before the recorder is created.
        control.setParentItem(&host);
        AppAudioRecorderController::Options recorderOptions;
        recorderOptions.filePrefix = QStringLiteral("read_after");
        // Grants at once, so no permission dialog can hold up the recording.
        recorderOptions.permission = [](QPointer<QObject>) -> QCoro::Task<bool> { co_return true; };
        recorder = std::make_unique<AppAudioRecorderController>(&control, std::move(recorderOptions));
        // Connected before initialize(), so that nothing reported during start-up is missed. The
        // lambda writes to fixture members, which outlive the recorder because TearDown resets it.
        QObject::connect(recorder.get(), &AppAudioRecorderController::recordingAccepted,
                         [this](const QString &path) { accepted << path; });
        QObject::connect(recorder.get(), &AppAudioRecorderController::recordingMessage,
                         [this](const QString &text) { messages << text; });
        recorder->initialize();

        OutsideAddressPolicy policy;
        policy.allowLoopback = true;
        auto gateway = std::make_shared<VoiceEvaluationGateway>(
            test::makeTestApiClient(QString::fromStdString(server.baseUrl())),
            std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}), policy);
        vanto_audio::PronunciationSessionBase::Options voiceOptions;
        voiceOptions.onEvaluationError = [this](std::exception_ptr error) {
            evaluationErrors << vanto_audio::describeVoiceEvaluationError(error);
        };
        voice = std::make_unique<vanto_audio::PronunciationSession<VoiceEvaluationResult>>(
            recorder->session(), std::make_shared<VoiceEvaluationGatewayAdapter>(gateway), std::move(voiceOptions));
    }
    // Goes in the reverse order of SetUp: the pronunciation session uses the recorder's audio
    // session, and both go before the server stops.
    void TearDown() override
    {
        voice.reset();
        recorder.reset();
        server.stop();
    }

    // Records the tone played into the microphone; the accepted file.
    QString recordTone()
    {
        // Ensures that value(0) below is the file of this recording and not of an earlier one.
        accepted.clear();
        // The same toggle starts and, further down, stops the recording. The test tells voice
        // about both moments itself, since nothing in the fixture connects the recorder to it.
        movra::test::await(recorder->toggleAndWait());
        EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::recording);
        voice->recordingStarted();
        QProcess player;
        player.start(QStringLiteral("paplay"), {tone});
        // Recording has to go on until the tone has been played to its end, or for 30 seconds at
        // most.
        EXPECT_TRUE(movra::test::runUntil([&] { return player.state() == QProcess::NotRunning; }, 30'000));
        movra::test::await(recorder->toggleAndWait());
        voice->recordingStopped(!accepted.isEmpty(), true);
        // Gives an empty string when no file was accepted, which the caller checks for.
        return accepted.value(0);
    }

    // Counts exact path matches since the last clearCalls().
    int callsTo(const std::string &path) const
    {
        int count = 0;
        for (const auto &call : server.calls())
            count += call.path == path ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    // Built from dir, so dir must stay declared before it.
    QString tone = dir.filePath(QStringLiteral("tone.wav"));
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost host;
    QQuickItem control;
    std::unique_ptr<AppAudioRecorderController> recorder;
    std::unique_ptr<vanto_audio::PronunciationSession<VoiceEvaluationResult>> voice;
    QStringList accepted;
    QStringList messages;
    QStringList evaluationErrors;
};

TEST_F(RecorderStandInTest, RecordsEvaluatesOnEachRouteAndPlaysAReferenceCut)
{
    // Sent to the client as the params of the evaluation; they ask for the audio as mono mp3 at
    // 16000 samples a second.
    const nlohmann::ordered_json kEvaluationParams = nlohmann::ordered_json::parse(R"({"start": {"param": {
        "audio": {"audioType": "mp3", "channel": 1, "sampleBytes": 2, "sampleRate": 16000},
        "request": {"coreType": "stand-in", "rank": 100}}}})");
    ASSERT_TRUE(movra::test::makeRecorderTestTone(tone, 1.0));
    // The clientSend value in the server's answer decides where the recording is sent for scoring:
    // 2, 1 and 0 each lead to the path beside them.
    const struct
    {
        int clientSend;
        const char *scorePath;
    } routes[] = {
        {2, "abilityEncryption/voiceEvaluationV2"},
        {1, "outside/evaluate"},
        {0, "abilityEncryption/voiceEvaluationResultText"},
    };
    for (const auto &route : routes) {
        SCOPED_TRACE(route.clientSend);
        nlohmann::ordered_json rule = {{"path", "abilityEncryption/voiceEvaluationParams"},
                                       {"data",
                                        {{"clientSend", route.clientSend},
                                         {"url", "{{baseUrl}}outside/evaluate"},
                                         {"params", kEvaluationParams}}}};
        server.setRule(tools::StandInRule::fromJson(rule));
        // Makes the expected count of 1 hold for each route on its own.
        server.clearCalls();
        const QString recording = recordTone();
        ASSERT_FALSE(recording.isEmpty()) << messages.join(u' ').toStdString();
        EXPECT_TRUE(recording.endsWith(QStringLiteral(".mp3")));
        // Already true before evaluateRecording() is called: recordingStopped() with an accepted
        // file switches it on, and the finished evaluation switches it off.
        EXPECT_TRUE(voice->state().evaluating);

        const auto result = movra::test::await(
            voice->evaluateRecording(vanto_audio::VoiceEvaluationRequest::sentence(recording, "good morning")));
        ASSERT_TRUE(result.has_value()) << evaluationErrors.join(u' ').toStdString();
        EXPECT_EQ(result->data.score, QStringLiteral("86"));
        EXPECT_FALSE(voice->state().evaluating);
        EXPECT_EQ(voice->state().recordedPath, recording);
        EXPECT_EQ(callsTo("abilityEncryption/voiceEvaluationParams"), 1);
        EXPECT_EQ(callsTo(route.scorePath), 1);
    }
    // The list is not cleared between routes, so this covers all three recordings.
    EXPECT_TRUE(messages.isEmpty());

    // The pupil's own recording, then a 3 s reference cut at 1.5 s.
    movra::test::await(voice->playRecording(accepted.value(0)));
    EXPECT_EQ(voice->state().playback, PronunciationPlayback::recording);
    const QString reference = dir.filePath(QStringLiteral("reference.wav"));
    ASSERT_TRUE(movra::test::makeRecorderTestTone(reference, 3.0));
    qint64 lastPosition = 0;
    // Keeps the last reported position, which later shows where the playback ended.
    QObject::connect(recorder->session().get(), &vanto_audio::AudioSession::positionReported,
                     [&](qint64 ms) { lastPosition = ms; });
    movra::test::await(voice->playReference(
        vanto_audio::AudioRequest{vanto_audio::FileAudioSource{reference}, vanto_audio::AudioPurpose::sentence},
        platform::Millis(1500)));
    // The await returns once the reference is playing, not when it has finished, so the end is
    // waited for separately.
    EXPECT_EQ(voice->state().playback, PronunciationPlayback::standard);
    ASSERT_TRUE(movra::test::runUntil([&] { return voice->state().playback == PronunciationPlayback::none; }, 30'000));
    // An end between 1500 and 3000 ms shows that the limit cut the playback: below 1500 would be
    // too early, and 3000 is the full length of the file.
    EXPECT_GE(lastPosition, 1500);
    EXPECT_LT(lastPosition, 3000);
    EXPECT_EQ(recorder->session()->snapshot().status, vanto_audio::AudioSessionStatus::stopped);

    // The path is copied first because the file is expected to vanish after dispose(). The removal
    // may take a moment, so it is polled for.
    const QString kept = accepted.value(0);
    recorder->dispose();
    ASSERT_TRUE(movra::test::runUntil([&] { return !QFileInfo::exists(kept); }));
}

} // namespace
} // namespace movra::shared
