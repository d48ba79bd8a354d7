/*
 * Runs the whole application in a real window and follows one page through recording, evaluation,
 * playback and a change of route. SetUp performs the start in the runner's order: bootstrap,
 * consent, first-frame notice, root, then the wait for the controller and the router. The test
 * taps the page's record button, plays a tone as speech, has the recording scored by a local
 * server and plays a reference. It then opens a second route to see the sound stop, and goes back
 * to see that playing is possible again but does not resume.
 */
#include "app/app_bootstrap.h"
#include "app/app_root.h"
#include "app/bootstrap_services.h"
#include "app/movra_app_controller.h"
#include "app/privacy_consent.h"

#include "platform/channels/local_messenger.h"
#include "platform/engine_host/local_engine_host.h"
#include "platform/engine_host/standard_plugin_registry.h"
#include "platform/http/http_client.h"
#include "platform/router/router.h"
#include "platform/state/provider.h"
#include "router/app_router_provider.h"
#include "router/feature_pages.h"
#include "shared/evaluation/voice_evaluation_gateway_adapter.h"
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/shared/widgets/recorder_test_tone.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/support/x_display.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/voice/pronunciation_session.h"
#include "vanto_audio/src/voice/voice_evaluation_error.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

MOVRA_TEST_PROGRAM_ON_X_DISPLAY()

namespace movra::app {
namespace {

using vanto_audio::PronunciationPlayback;

// The probe page is registered for this route, and the other path is simply a second route to lay
// over it.
const QString kProbePath = QStringLiteral("/my/setting");
const QString kOtherPath = QStringLiteral("/reading/search-course");

// The application as the runner starts it (bootstrap, root view, start-up,
// router) in a real window on the test display, with a probe page for one
// route that records through the recorder control, evaluated by the stand-in
// and silenced by the next route; the pupil's speech is
// a tone played into the test session's null sink, whose monitor is the
// microphone.
class PageAudioEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a display the test is skipped, but a missing sound server or microphone fails
        // it, so a badly set up session does not pass unnoticed.
        if (!test::onXDisplay())
            GTEST_SKIP() << "needs the X display of tools/run-tests-in-session.sh (MOVRA_TEST_DISPLAY)";
        ASSERT_TRUE(qEnvironmentVariableIsSet("MOVRA_TEST_PULSEAUDIO"))
            << "no PulseAudio in this test session: run the tests through tools/run-tests-in-session.sh";
        ASSERT_FALSE(QMediaDevices::defaultAudioInput().isNull());
        // Sends Qt's standard locations to test directories, so stored settings stay apart from
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        server.start();

        BootstrapServices services;
        BootstrapResult result = movra::test::await(AppBootstrap::bootstrap(services, nullptr));
        // Given before the root attaches, so that start-up already finds the consent.
        ASSERT_TRUE(movra::test::await(PrivacyConsent::setAgreed()));
        scene.resize(QSize(400, 800));
        // As the runner does: the host hears of the view's first frame.
        QObject::connect(
            &scene.window, &QQuickWindow::frameSwapped, &frameNotices, [this] { host.notifyFirstFrameDrawn(); },
            Qt::QueuedConnection);
        scene.window.show();
        // The container is moved into the root, so from here on it is reached through
        // root->container().
        root = AppRoot::attach(host, std::move(result.container), result.title);
        ASSERT_NE(root, nullptr);
        // The root installs the outside-address rule for the engine's fetches.
        EXPECT_EQ(scene.engine.interceptUrl(QUrl(QStringLiteral("http://cdn.example/a.png")),
                                            QQmlAbstractUrlInterceptor::UrlString),
                  QUrl(QStringLiteral("https://cdn.example/a.png")));
        // The generous limit covers the whole start-up; the router's host is waited for separately
        // because it appears in the scene on its own.
        ASSERT_TRUE(movra::test::runUntil([&] { return root->controller().ready(); }, 60'000));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("routerHost"), 10'000));
        router::FeaturePages::add(kProbePath,
                                  QUrl::fromLocalFile(QStringLiteral(MOVRA_APP_TEST_DIR "/AudioProbePage.qml")));
        router = root->container().read(router::appRouterProvider);
    }
    void TearDown() override
    {
        // Undone from the inside out: the voice session uses the page's audio session, the router
        // came from the root's container, and the server stays up until the application that calls
        // it is gone.
        voice.reset();
        router::FeaturePages::remove(kProbePath);
        router.reset();
        // The root is still null when SetUp was skipped or failed early, and deleting null does
        // nothing.
        delete root;
        server.stop();
    }

    shared::AppAudioRecorderController *recorderOf(QQuickItem *page) const
    {
        // Gives null when the property holds something else. The test checks this once before
        // phaseOf, which dereferences the result.
        return qobject_cast<shared::AppAudioRecorderController *>(page->property("recorderControl").value<QObject *>());
    }
    QString phaseOf(QQuickItem *page) const
    {
        return recorderOf(page)->recordingStateMap().value(QStringLiteral("phase")).toString();
    }

    QTemporaryDir dir;
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    platform::LocalMessenger messenger;
    movra::test::QuickScene scene;
    platform::StandardPluginRegistry plugins{messenger, scene.engine, scene.window};
    platform::LocalEngineHost host{scene.engine, scene.window, messenger, plugins};
    // Goes before the host, with the notices still queued.
    QObject frameNotices;
    AppRoot *root = nullptr;
    std::shared_ptr<platform::Router> router;
    std::unique_ptr<vanto_audio::PronunciationSession<shared::VoiceEvaluationResult>> voice;
};

TEST_F(PageAudioEndToEndTest, APageRecordsAndEvaluatesThenFallsSilentUnderTheNextRoute)
{
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(movra::test::makeRecorderTestTone(tone, 1.0));
    // The parameters point the evaluation address back at this same server through its base
    // address placeholder, so no outside service is involved.
    server.setRule(tools::StandInRule::fromJson(nlohmann::ordered_json::parse(R"({
        "path": "abilityEncryption/voiceEvaluationParams",
        "data": {"clientSend": 1, "url": "{{baseUrl}}outside/evaluate", "params": {"start": {"param": {
            "audio": {"audioType": "mp3", "channel": 1, "sampleBytes": 2, "sampleRate": 16000},
            "request": {"coreType": "stand-in", "rank": 100}}}}}})")));

    router->open(kProbePath);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("probeRecordButton"), 10'000));
    QQuickItem *page = scene.find(QStringLiteral("audioProbePage"));
    ASSERT_NE(page, nullptr);
    shared::AppAudioRecorderController *recorder = recorderOf(page);
    ASSERT_NE(recorder, nullptr);
    // The session is shared: the recorder records with it, and the voice session below plays on
    // it, which is how the route's effect on both can be seen.
    auto session = recorder->session();
    ASSERT_NE(session, nullptr);

    shared::OutsideAddressPolicy policy;
    // The evaluation address is the local server's own, which the address rule has to let through
    // here.
    policy.allowLoopback = true;
    auto gateway = std::make_shared<shared::VoiceEvaluationGateway>(
        test::makeTestApiClient(QString::fromStdString(server.baseUrl())),
        std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}), policy);
    QStringList evaluationErrors;
    vanto_audio::PronunciationSessionBase::Options voiceOptions;
    // Errors reach this callback while the evaluation itself just yields no value, so they are
    // collected to explain a missing result.
    voiceOptions.onEvaluationError = [&](std::exception_ptr error) {
        evaluationErrors << vanto_audio::describeVoiceEvaluationError(error);
    };
    voice = std::make_unique<vanto_audio::PronunciationSession<shared::VoiceEvaluationResult>>(
        session, std::make_shared<shared::VoiceEvaluationGatewayAdapter>(gateway), std::move(voiceOptions));

    // Record: start with a tap on the page's button, speak, stop.
    scene.tap(QStringLiteral("probeRecordButton"));
    // The tap only asks for a recording. Speech played before the phase changes would be lost, so
    // the phase is waited for, and the page's messages say why if it never comes.
    ASSERT_TRUE(movra::test::runUntil([&] { return phaseOf(page) == QLatin1String("recording"); }, 20'000))
        << page->property("messages").toStringList().join(u' ').toStdString();
    // The voice session is told of the recorder's start and stop by hand, here and after the
    // recording has been accepted.
    voice->recordingStarted();
    scene.screenshot(QStringLiteral(MOVRA_APP_SCREENSHOT_DIR), QStringLiteral("page_audio_recording_400x800"));
    QProcess speaker;
    speaker.start(QStringLiteral("paplay"), {tone});
    // Waits for the player to end before the recorder is stopped, so that the whole tone can be
    // recorded.
    ASSERT_TRUE(movra::test::runUntil([&] { return speaker.state() == QProcess::NotRunning; }, 30'000));
    // The same call that would start a recording ends it here, because one is running.
    recorder->toggle();
    ASSERT_TRUE(movra::test::runUntil([&] { return phaseOf(page) == QLatin1String("idle"); }, 20'000));
    // The page sets this path for an accepted recording; an empty one fails the test with the
    // page's messages.
    const QString recording = page->property("acceptedPath").toString();
    ASSERT_FALSE(recording.isEmpty()) << page->property("messages").toStringList().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(recording));
    voice->recordingStopped(true, true);

    // Evaluate against the stand-in.
    const auto result = movra::test::await(
        voice->evaluateRecording(vanto_audio::VoiceEvaluationRequest::sentence(recording, "good morning")));
    ASSERT_TRUE(result.has_value()) << evaluationErrors.join(u' ').toStdString();
    // The score is compared as text and is the one the local server answers with.
    EXPECT_EQ(result->data.score, QStringLiteral("86"));

    // A reference plays on the application's runtime.
    const QString reference = dir.filePath(QStringLiteral("reference.wav"));
    ASSERT_TRUE(movra::test::makeRecorderTestTone(reference, 20.0));
    // Used again after the return to the page. It waits until the audio session is playing and the
    // voice session calls it the standard playback, since either may change first.
    const auto playReference = [&] {
        voice->playReference({vanto_audio::FileAudioSource{reference}, vanto_audio::AudioPurpose::sentence});
        return movra::test::runUntil(
            [&] {
                return session->snapshot().status == vanto_audio::AudioSessionStatus::playing
                       && voice->state().playback == PronunciationPlayback::standard;
            },
            20'000);
    };
    ASSERT_TRUE(playReference()) << "status " << int(session->snapshot().status);

    // Another route over the page stops it and takes its scope's play away.
    router->open(kOtherPath);
    // Losing the permission and the actual stop are waited for one after the other, as they need
    // not happen in the same turn.
    ASSERT_TRUE(movra::test::runUntil([&] { return !session->canPlay(); }, 20'000));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return session->snapshot().status != vanto_audio::AudioSessionStatus::playing; }, 20'000));
    // Checked without a wait: once the audio has stopped, the voice session must already show no
    // playback.
    EXPECT_EQ(voice->state().playback, PronunciationPlayback::none);

    // Back on the page it may play again; nothing resumes by itself.
    router->pop();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("probeRecordButton"), 10'000));
    // The page being visible again does not mean that playing is allowed yet, so the permission is
    // awaited separately.
    ASSERT_TRUE(movra::test::runUntil([&] { return session->canPlay(); }, 20'000));
    // Checked before anything is played, so a reference that resumed on return would show here as
    // playing.
    EXPECT_EQ(session->snapshot().status, vanto_audio::AudioSessionStatus::stopped);
    EXPECT_TRUE(playReference()) << "status " << int(session->snapshot().status) << ", playback "
                                 << int(voice->state().playback);
}

} // namespace
} // namespace movra::app
