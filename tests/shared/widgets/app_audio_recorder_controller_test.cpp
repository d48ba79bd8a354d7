/*
 * Runs the recorder controller against a scripted backend, a fake file store and a fake clock,
 * from the permission prompt to the file's removal. A tap toggles between start and stop. What
 * follows is seen in three places: the accepted and message signals, the telemetry events and the
 * files left in the store. The script and the permission gate can hold a step open, so tests can
 * dispose, cancel or tap again in the middle of it. The telemetry sink and the clock are
 * process-wide, and the fixture installs and withdraws them.
 */
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"

#include "tests/shared/widgets/scripted_recording_runtime.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/recording/recording_coordinator.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace movra::shared {
namespace {

using namespace std::chrono_literals;
using vanto_audio::AudioRuntime;
using vanto_audio::AudioSlot;
using vanto_audio::VoiceRecordingPhase;
namespace fakes = vanto_audio::test;

struct RecorderEvent
{
    QString name;
    QString reason;
    QString stage;
};

class AppAudioRecorderControllerTest : public ::testing::Test
{
protected:
    AppAudioRecorderControllerTest()
    {
        vanto_audio::VoiceTelemetry::instance().setSink([this](const QString &event, const platform::Json &p) {
            // A property that is missing or not a string becomes a null QString, so reading an
            // event without a reason or stage does not throw.
            const auto text = [&](const char *key) {
                return p.contains(key) && p[key].is_string() ? QString::fromStdString(p[key].get<std::string>())
                                                             : QString();
            };
            events.push_back({event, text("reason"), text("stage")});
            if (event == QLatin1String("voice_recording_started"))
                startedProperties = p;
        });
        // Loud enough to pass the quality check. The table below swaps in secondOfWav(0) to be
        // refused as silent.
        script->wav = fakes::secondOfWav(10'000);
        script->effective = vanto_audio::RecorderConfig{};
        runtime = fakes::makeScriptedRecordingRuntime(log, recorders, store);
        host.setRuntime(runtime);
        // The controller is given the control and options that name no runtime. This parent link
        // is its way to the host's runtime and scope, so it is made before the controller.
        control.setParentItem(&host);
        recorder = makeRecorder();
    }
    ~AppAudioRecorderControllerTest() override
    {
        // The recorder goes first, as its disposal may still report telemetry. The sink captures
        // this fixture and must be gone before the events list is.
        recorder.reset();
        vanto_audio::VoiceTelemetry::instance().setSink({});
    }

    // Builds a controller on the shared control. An empty check leaves the keep decision out, and
    // the table test passes its own.
    std::unique_ptr<AppAudioRecorderController> makeRecorder(AppAudioRecorderController::KeepCheck keep = {})
    {
        AppAudioRecorderController::Options options;
        options.filePrefix = QStringLiteral("read_after");
        options.telemetryProperties = {{"page", "test_page"}};
        options.outputFormat = vanto_audio::VoiceRecordingOutputFormat::wav;
        options.keepRecordingCheck = std::move(keep);
        // The same store the runtime was made with, so the removals and leftover files the tests
        // look at belong to these recordings.
        options.fileStore = store;
        options.permission = [this](QPointer<QObject>) { return askPermission(); };
        auto made = std::make_unique<AppAudioRecorderController>(&control, std::move(options));
        made->initialize();
        QObject::connect(made.get(), &AppAudioRecorderController::recordingAccepted,
                         [this](const QString &path) { accepted << path; });
        QObject::connect(made.get(), &AppAudioRecorderController::recordingMessage,
                         [this](const QString &text) { messages << text; });
        return made;
    }

    QCoro::Task<bool> askPermission()
    {
        ++permissionAsks;
        // Answers at once with grant, or, when held, stays open until the test completes the gate.
        if (!holdPermission)
            co_return grant;
        // Copied into the coroutine's own frame, so the wait does not depend on the member.
        // Completing permissionGate still ends it.
        auto gate = permissionGate;
        co_return co_await gate.wait();
    }

    VoiceRecordingPhase phase() const { return recorder->recordingState().phase; }
    // Returns once the start or stop is through. Tests that hold a step open call toggle()
    // instead, since waiting here would block on the gate they have yet to complete.
    void tap() { movra::test::await(recorder->toggleAndWait()); }
    // A recording of `length` on the process clock.
    void record(platform::Millis length)
    {
        tap();
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the recording neither lengthened nor stopped.
        ASSERT_EQ(phase(), VoiceRecordingPhase::recording);
        // The fake clock moves by this call alone, which makes the recorded length exact.
        clock.advance(length);
        tap();
    }
    int starts() const { return int(script->calls.filter(" start ").size()); }
    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &event : events)
            names << event.name;
        return names;
    }

    platform::FakeClock clock;
    // Puts the fake clock in place of the process clock. Declared right after it and ahead of the
    // rest, so the members below are built and destroyed while it is in force.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<fakes::FakeMediaPlayer::Log> log = std::make_shared<fakes::FakeMediaPlayer::Log>();
    std::shared_ptr<fakes::RecorderScript> script = std::make_shared<fakes::RecorderScript>();
    std::shared_ptr<fakes::FakeFileStore> store = std::make_shared<fakes::FakeFileStore>();
    fakes::FakeRecorderBackends recorders{script, {}};
    AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost host;
    // Declared after host, so it is destroyed first, while its parent item still exists.
    QQuickItem control;
    std::vector<RecorderEvent> events;
    platform::Json startedProperties;
    QStringList accepted;
    QStringList messages;
    bool grant = true;
    bool holdPermission = false;
    AudioSlot<bool> permissionGate;
    int permissionAsks = 0;
    // Declared last, as it relies on the members above. The destructor body resets it before any
    // of them goes.
    std::unique_ptr<AppAudioRecorderController> recorder;
};

TEST_F(AppAudioRecorderControllerTest, AnAcceptedRecordingLivesUntilTheControlGoes)
{
    record(1500ms);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(accepted[0]));
    EXPECT_TRUE(QFileInfo(accepted[0]).fileName().startsWith("read_after_"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(eventNames(), (QStringList{"voice_recording_started", "voice_recording_completed"}));
    EXPECT_EQ(startedProperties.value("file_prefix", ""), "read_after");
    EXPECT_EQ(startedProperties.value("page", ""), "test_page");
    EXPECT_TRUE(startedProperties.contains("start_ms"));
    // The fallback passed to value() is true, so a missing property fails the check just as a
    // wrong one does.
    EXPECT_EQ(startedProperties.value("used_fallback_source", true), false);
    EXPECT_FALSE(startedProperties.contains("audio_source"));

    // A second recording does not remove the first file. Both stay readable until dispose(), so a
    // receiver may use a path for as long as the control lives.
    record(2000ms);
    ASSERT_EQ(accepted.size(), 2);
    recorder->dispose();
    // Removal finishes some time after dispose() returns, hence the wait.
    ASSERT_TRUE(movra::test::runUntil([&] { return !QFileInfo::exists(accepted[0]) && !QFileInfo::exists(accepted[1]); }));
    EXPECT_EQ(phase(), VoiceRecordingPhase::idle);
}

TEST_F(AppAudioRecorderControllerTest, RefusedRecordingsByTheTable)
{
    struct Case
    {
        const char *name;
        QByteArray wav;
        platform::Millis length;
        QString reason;
        // "quality" marks a refusal by the recording's own checks, "completion" one by the keep
        // check after those have passed.
        QString stage;
        QStringList messages;
        bool keeps = true;
    };
    // The first two rows use the wav that is accepted elsewhere, so their refusal rests on the
    // clock: 200 ms is too short, and 300'001 ms, one over five minutes, is too long. The last row
    // would pass on sound and length; the host's check turns it down, and no message is shown.
    const std::vector<Case> cases = {
        {"too short", fakes::secondOfWav(10'000), 200ms, "tooShort", "quality", {"录音时间太短，请重新录制"}},
        {"too long", fakes::secondOfWav(10'000), 300'001ms, "tooLong", "quality", {"录音时间太长，请重新录制"}},
        {"silent", fakes::secondOfWav(0), 1000ms,
         "noInput", "quality", {"未检测到声音，请靠近麦克风重试"}},
        {"kept out by the host", fakes::secondOfWav(10'000), 1000ms, "cancelled", "completion", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script->wav = c.wav;
        // The keep check is fixed when a controller is made, so each row needs a new one. The old
        // one is destroyed by this assignment.
        recorder = makeRecorder([keeps = c.keeps] { return keeps; });
        // Cleared after the swap, so nothing the old controller reported while going away counts
        // for this row.
        events.clear();
        messages.clear();
        // The list of removals grows across the rows, so the row compares with its size
        // beforehand.
        const qsizetype removedBefore = store->removed.size();
        record(c.length);
        EXPECT_TRUE(accepted.isEmpty());
        EXPECT_EQ(messages, c.messages);
        ASSERT_FALSE(events.empty());
        // Looks at the last event, because the recording did start and was reported as started
        // first.
        EXPECT_EQ(events.back().name, QStringLiteral("voice_recording_rejected"));
        EXPECT_EQ(events.back().reason, c.reason);
        EXPECT_EQ(events.back().stage, c.stage);
        EXPECT_GT(store->removed.size(), removedBefore);
        // A refused file must not stay on disk, since no one was given its path to clean up.
        EXPECT_TRUE(QDir(store->dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(AppAudioRecorderControllerTest, StartsThatDoNotHappen)
{
    grant = false;
    tap();
    EXPECT_EQ(starts(), 0);
    // A refused permission is left without a message from the controller and shows up in telemetry
    // alone.
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, QStringLiteral("permissionDenied"));
    EXPECT_EQ(events[0].stage, QStringLiteral("permission"));

    grant = true;
    script->startFails = true;
    events.clear();
    tap();
    EXPECT_EQ(phase(), VoiceRecordingPhase::idle);
    EXPECT_EQ(messages, QStringList{"录音启动失败，请稍后重试"});
    // The one event is the failure, so a start that fails is not also reported as started.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, QStringLiteral("startFailed"));
    EXPECT_EQ(events[0].stage, QStringLiteral("start"));
}

// Permission is granted after the scope was cancelled. The late yes must not open the microphone
// for a screen that has stopped.
TEST_F(AppAudioRecorderControllerTest, TheScopeStoppingDuringThePromptStartsNothing)
{
    holdPermission = true;
    recorder->toggle();
    host.scope()->cancelTasks();
    permissionGate.complete(true);
    EXPECT_EQ(starts(), 0);
    EXPECT_TRUE(messages.isEmpty());
    // Not even a rejection is reported: the start was dropped, not refused.
    EXPECT_TRUE(events.empty());
    // A starting flag left set would make later taps look like repeats of this start.
    EXPECT_FALSE(recorder->isStarting());
}

TEST_F(AppAudioRecorderControllerTest, TwoTapsDuringThePermissionPromptStartOneRecording)
{
    holdPermission = true;
    recorder->toggle();
    // Arrives while the first tap still waits for its answer. It neither asks again nor counts as
    // a stop of the coming recording.
    recorder->toggle();
    EXPECT_EQ(permissionAsks, 1);
    permissionGate.complete(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return phase() == VoiceRecordingPhase::recording; }));
    EXPECT_EQ(starts(), 1);
    EXPECT_FALSE(recorder->isStarting());
}

TEST_F(AppAudioRecorderControllerTest, DisposalDuringAStopDiscardsTheFile)
{
    tap();
    clock.advance(1000ms);
    // Keeps the backend's stop pending, so that dispose() falls between the request and its
    // result.
    script->holdStop = true;
    recorder->toggle();
    ASSERT_EQ(phase(), VoiceRecordingPhase::stopping);
    recorder->dispose();
    script->stopGate.complete();
    // The file appears for a controller that is already disposed. It has to be removed all the
    // same, with no signal and no completed event.
    ASSERT_TRUE(movra::test::runUntil([&] { return QDir(store->dir.path()).entryList(QDir::Files).isEmpty(); }));
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(eventNames().contains("voice_recording_completed"));
}

TEST_F(AppAudioRecorderControllerTest, AnInterruptionIsReported)
{
    QSignalSpy interrupted(recorder.get(), &AppAudioRecorderController::recordingInterrupted);
    tap();
    // The app going inactive ends the recording with no tap. The controller signals it and the
    // file is not offered as accepted.
    runtime->setAppActive(false);
    ASSERT_TRUE(movra::test::runUntil([&] { return interrupted.count() == 1; }));
    EXPECT_EQ(events.back().reason, QStringLiteral("interrupted"));
    EXPECT_EQ(events.back().stage, QStringLiteral("interruption"));
    EXPECT_TRUE(accepted.isEmpty());
}

} // namespace
} // namespace movra::shared
