/*
 * Drives the chat bar through whole recordings by clicking its parts, with microphone, files,
 * permissions and time all scripted. A click starts or ends a recording, the bar's logic moves
 * between idle, starting and recording, and the outcome arrives through the bar's signals, which
 * the QML wrapper gathers in two lists. The tests compare those lists with the files left in the
 * recorder's folder. Phases change through the event loop, so each step waits for its phase before
 * it goes on.
 */
#include "tests/shared/widgets/picker_fakes.h"
#include "tests/shared/widgets/scripted_recording_runtime.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace movra::test {
namespace {

using namespace std::chrono_literals;
namespace recorderFakes = vanto_audio::test;

// The real bar in a window, under an audio scope whose runtime records
// through scripted microphones into a temporary folder, on the fake clock.
class AiChatBarRecordingTest : public WidgetWindow
{
protected:
    void SetUp() override
    {
        WidgetWindow::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // Storage lives in a temporary folder of this fixture, so no saved setting reaches the
        // test from outside.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(prefs.filePath(QStringLiteral("p.json"))));
        script->wav = recorderFakes::secondOfWav(10'000);
        script->effective = vanto_audio::RecorderConfig{};
        runtime = recorderFakes::makeScriptedRecordingRuntime(log, recorders, store);
        // The host gets its runtime before the bar is placed under it.
        host.setRuntime(runtime);
        host.setSize(window.size());
        host.setParentItem(window.contentItem());
        permissions = std::make_shared<shared::picker_fakes::FakePermissionService>();
        permissions->granted = true;
        shared::PermissionService::setInstance(permissions);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();

        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Movra.Shared.Widgets\n"
                          "AiChatBottomBar { width: 390; y: 600\n"
                          "  property var recordedPaths: []; property var errors: []\n"
                          "  onRecorded: function(p) { recordedPaths.push(p) }\n"
                          "  onErrorMessage: function(m) { errors.push(m) } }",
                          QUrl());
        // Creation is split so that the bar can be put under the host before it completes.
        // Anything it looks up through its parents on completion then finds the audio scope.
        QObject *made = component.beginCreate(engine.rootContext());
        bar.reset(qobject_cast<QQuickItem *>(made));
        ASSERT_NE(bar, nullptr) << component.errorString().toStdString();
        bar->setParentItem(&host);
        component.completeCreate();
        processPending();
    }
    void TearDown() override
    {
        // The bar goes first, while the runtime and the fake services it uses still exist. The
        // process-wide services are then reset for the next test.
        bar.reset();
        shared::PermissionService::setInstance(nullptr);
        shared::PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
        WidgetWindow::TearDown();
    }

    // Null when the bar has no such part at the moment; shows() then answers false.
    QQuickItem *part(const char *name) const { return find(bar.get(), QString::fromLatin1(name)); }
    bool shows(const char *name) const { return part(name) && part(name)->isVisible(); }
    QString phase() const
    {
        // Read from the logic object, because the visible parts cannot tell starting from
        // recording: both show the recording bar.
        return bar->property("logic").value<QObject *>()->property("phase").toString();
    }
    QStringList listOf(const char *property) const { return bar->property(property).toStringList(); }
    // entryList sorts by name, so a comparison with an ordered list needs later recordings to have
    // names that sort later.
    QStringList filesLeft() const { return QDir(store->dir.path()).entryList(QDir::Files); }

    // Taps the talk button and waits for the recording bar.
    void startTalking()
    {
        click(part("talkButton"));
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(runUntil([&] { return phase() == QLatin1String("recording"); }));
        EXPECT_TRUE(shows("recordingBar"));
        EXPECT_FALSE(shows("voiceBar"));
    }
    // Taps `button` of the recording bar after `length` and waits for the idle bar.
    void endTalking(const char *button, platform::Millis length)
    {
        // The recorder's time is the fake clock, so it must move before the click; the recording
        // would otherwise end with no length.
        clock.advance(length);
        click(part(button));
        ASSERT_TRUE(runUntil([&] { return phase() == QLatin1String("idle"); }));
        EXPECT_TRUE(shows("voiceBar"));
    }

    // Members are destroyed in reverse order, so the clock outlives the runtime, the host and the
    // bar declared below it.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    QTemporaryDir prefs;
    // The log, the script and the file store are shared with the fakes, so a test can still steer
    // and inspect them after the runtime is built.
    std::shared_ptr<recorderFakes::FakeMediaPlayer::Log> log = std::make_shared<recorderFakes::FakeMediaPlayer::Log>();
    std::shared_ptr<recorderFakes::RecorderScript> script = std::make_shared<recorderFakes::RecorderScript>();
    std::shared_ptr<recorderFakes::FakeFileStore> store = std::make_shared<recorderFakes::FakeFileStore>();
    recorderFakes::FakeRecorderBackends recorders{script, {}};
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost host;
    std::shared_ptr<shared::picker_fakes::FakePermissionService> permissions;
    std::unique_ptr<QQuickItem> bar;
};

TEST_F(AiChatBarRecordingTest, FinishedRecordingsReachTheBarAsWavOrAsTheRecordersMessage)
{
    // The capsule ends a recording just as the finish mark does. 200 ms is refused with a message,
    // while a cancel gives neither a file nor a message.
    const struct
    {
        const char *name;
        const char *button;
        platform::Millis length;
        bool recorded;
        QStringList errors;
    } cases[] = {
        {"finished by the finish mark", "finishRecording", 1500ms, true, {}},
        {"finished by the capsule", "recordingCapsule", 1000ms, true, {}},
        {"too short", "finishRecording", 200ms, false, {QStringLiteral("录音时间太短，请重新录制")}},
        {"cancelled", "cancelRecording", 1500ms, false, {}},
    };
    // Grows over the rows: a recording accepted earlier must survive the short and the cancelled
    // ones after it.
    QStringList kept;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The wrapper only appends to its lists, so they are emptied for each row.
        bar->setProperty("recordedPaths", QVariantList{});
        bar->setProperty("errors", QVariantList{});
        startTalking();
        endTalking(c.button, c.length);
        EXPECT_EQ(listOf("errors"), c.errors);
        const QStringList paths = listOf("recordedPaths");
        ASSERT_EQ(paths.size(), c.recorded ? 1 : 0);
        if (c.recorded) {
            EXPECT_TRUE(QFileInfo(paths[0]).fileName().startsWith(QStringLiteral("ai_chat_")));
            EXPECT_TRUE(paths[0].endsWith(QStringLiteral(".wav")));
            EXPECT_TRUE(QFileInfo::exists(paths[0]));
            kept << QFileInfo(paths[0]).fileName();
        }
        // Only accepted recordings stay on disk.
        EXPECT_EQ(filesLeft(), kept);
    }

    // The bar's recorder keeps them until the bar goes.
    bar.reset();
    // The files go through the event loop after the bar is destroyed, hence the wait.
    ASSERT_TRUE(runUntil([&] { return filesLeft().isEmpty(); }));
}

TEST_F(AiChatBarRecordingTest, AnInterruptionEndsTheRecordingSilentlyAndTheNextOneIsKept)
{
    startTalking();
    // Going inactive is the interruption: it ends the recording with no message, no path and no
    // file.
    runtime->setAppActive(false);
    ASSERT_TRUE(runUntil([&] { return phase() == QLatin1String("idle"); }));
    EXPECT_TRUE(shows("voiceBar"));
    EXPECT_TRUE(listOf("errors").isEmpty());
    EXPECT_TRUE(listOf("recordedPaths").isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());

    // The app is active again before the second recording, which must work as usual.
    runtime->setAppActive(true);
    startTalking();
    endTalking("finishRecording", 1000ms);
    EXPECT_EQ(listOf("recordedPaths").size(), 1);
}

TEST_F(AiChatBarRecordingTest, ARefusedMicrophoneIsExplainedByThePromptsAloneAndStartsNothing)
{
    shared::picker_fakes::ScriptedDialogs dialogs;
    dialogs.answer(true); // "继续" on the explanation
    permissions->granted = false;
    // The explanation is accepted first, and then the system request is denied.
    permissions->requestAnswers = {shared::PermissionStatus::denied};

    click(part("talkButton"));
    ASSERT_TRUE(runUntil([&] { return permissions->requests == 1; }));
    processPending();
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("使用麦克风")});
    // The toast already tells the user, so the bar's own error list must stay empty.
    EXPECT_EQ(shared::picker_fakes::pendingToasts(), QStringList{QStringLiteral("请允许麦克风权限后再录音")});
    EXPECT_EQ(phase(), QStringLiteral("idle"));
    EXPECT_TRUE(shows("voiceBar"));
    EXPECT_TRUE(listOf("errors").isEmpty());
    // No start entry in the script's log means that no recorder was ever started.
    EXPECT_TRUE(script->calls.filter(QStringLiteral(" start ")).isEmpty());
}

TEST_F(AiChatBarRecordingTest, ACancelWhileTheRecorderStartsEndsThatRecordingAndKeepsTheNext)
{
    // Holds the recorder's start open, so that the cancel below falls reliably into the starting
    // phase.
    script->holdStart = true;
    click(part("talkButton"));
    ASSERT_TRUE(runUntil([&] { return phase() == QLatin1String("starting"); }));
    EXPECT_TRUE(shows("recordingBar"));
    click(part("cancelRecording")); // applies to the recording that is starting
    // The start completes only after the cancel, which must have been remembered and must end this
    // recording instead of letting it run.
    script->startGate.complete();
    ASSERT_TRUE(runUntil([&] { return phase() == QLatin1String("idle"); }));
    EXPECT_TRUE(shows("voiceBar"));
    EXPECT_TRUE(listOf("recordedPaths").isEmpty()) << "the cancelled recording is not sent";
    EXPECT_TRUE(listOf("errors").isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());

    // Later starts complete at once again; the old cancel must not touch the next recording.
    script->holdStart = false;
    startTalking();
    endTalking("finishRecording", 1000ms);
    EXPECT_EQ(listOf("recordedPaths").size(), 1);
    EXPECT_TRUE(listOf("errors").isEmpty());
}

} // namespace
} // namespace movra::test
