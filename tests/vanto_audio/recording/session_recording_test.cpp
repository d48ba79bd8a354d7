/*
 * Tests how sessions of one AudioRuntime share the microphone and the player, using a real
 * recording coordinator over fake recorders and a fake media player. One session usually records
 * while another tries to play or record. The runtime's recordingSession() tells who holds the
 * microphone, the script's log what the recorder was asked, and the player's log whether a play
 * got as far as loading. Recordings also end from outside here, through a covered scope, the app
 * going inactive, a system interruption or a recorder error.
 */
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/recording/recording_coordinator.h"

#include "tests/support/await_task.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include "platform/async/clock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::vanto_audio {
namespace {

using test::FakeFileStore;
using test::FakeMediaPlayer;
using test::FakeRecorderBackend;
using test::RecorderScript;
using test::see;
using test::Seen;

using Start = VoiceRecordingStartResult;

// Sets up a runtime with two sessions, one used for recording and one for playing. The factories
// capture the fixture, so the fakes are declared before the runtime and outlive it; the session
// handles come last and are released first.
class SessionRecordingTest : public ::testing::Test
{
protected:
    SessionRecordingTest()
    {
        script->wav = test::secondOfWav(10'000);
        script->effective = RecorderConfig{};
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(platform, false);
        options.playerFactory = [this] {
            auto owned = std::make_unique<FakeMediaPlayer>(log);
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(owned);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        options.recordingCoordinatorFactory = [this] {
            RecordingCoordinator::Options coordinatorOptions;
            coordinatorOptions.backendFactory = recorders.factory();
            coordinatorOptions.fileStore = store;
            return RecordingCoordinator::create(std::move(coordinatorOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
        // The runtime is initialised before any session is requested from it.
        movra::test::await(runtime->initialize());
        // An owner is just an address that tells sessions apart; the integers' values are never
        // used.
        recorder = runtime->session(&ownerA);
        player = runtime->session(&ownerB);
    }

    Start startRecording(const AudioSession::Ptr &session)
    {
        return movra::test::await(session->startRecording(QStringLiteral("word"), VoiceRecordingOutputFormat::wav));
    }

    // Doesn't wait for the play to end, since its result comes only when playback finishes or is
    // interrupted. The outcome lands in `result`, which a test checks later.
    void play(const AudioSession::Ptr &session, Seen<PlayResult> &result)
    {
        see(session->playRequestAndWait({FileAudioSource{QStringLiteral("/tmp/a.mp3")}, AudioPurpose::word}),
            result);
    }

    // Counts the load calls in the player's log. Zero proves that a play was turned away or held
    // back before it touched the player.
    int loads() const { return int(log->calls.filter("load").size()); }
    QString file(const char *name) const { return store->dir.filePath(QString::fromLatin1(name)); }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<AudioSessionPlatformAdapter> platform = std::make_shared<AudioSessionPlatformAdapter>();
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::shared_ptr<RecorderScript> script = std::make_shared<RecorderScript>();
    std::shared_ptr<FakeFileStore> store = std::make_shared<FakeFileStore>();
    test::FakeRecorderBackends recorders{script, {}};
    std::vector<std::shared_ptr<FakeRecorderBackend>> &backends = recorders.made;
    // Written by listeners that the runtime's teardown still calls.
    int stops = 0;
    int interruptions = 0;
    AudioRuntime::Ptr runtime;
    int ownerA = 0;
    int ownerB = 0;
    AudioSession::Ptr recorder;
    AudioSession::Ptr player;
};

TEST_F(SessionRecordingTest, StartingStopsTheSessionThatPlays)
{
    Seen<PlayResult> played;
    play(player, played);
    ASSERT_EQ(player->snapshot().status, AudioSessionStatus::playing);
    // Added once playback is under way, so only the stop caused by the recording is counted.
    player->addStopListener([this] { ++stops; });

    EXPECT_EQ(startRecording(recorder), Start::started);
    EXPECT_EQ(player->snapshot().status, AudioSessionStatus::stopped);
    EXPECT_EQ(stops, 1);
    // The play that was still waiting for its end is told that it was interrupted, so its caller
    // isn't left hanging.
    EXPECT_EQ(played.value, PlayResult::interrupted);
    EXPECT_EQ(runtime->recordingSession(), recorder.get());
    EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::recording);
}

TEST_F(SessionRecordingTest, WhileOneSessionRecordsStartsAreBusyAndPlaysInterrupted)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    EXPECT_EQ(startRecording(recorder), Start::busy);
    EXPECT_EQ(startRecording(player), Start::busy);

    // The recording session gets no exception: its own play is refused as well, and its recording
    // goes on.
    for (const auto &session : {player, recorder}) {
        Seen<PlayResult> played;
        play(session, played);
        EXPECT_EQ(played.value, PlayResult::interrupted);
        EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped);
    }
    EXPECT_EQ(loads(), 0);
    // Neither refused start reached the recorder.
    EXPECT_EQ(script->calls.filter("start").size(), 1);
    EXPECT_EQ(runtime->recordingSession(), recorder.get());
}

TEST_F(SessionRecordingTest, AStopHandsBackTheRecordingAndFreesTheMicrophone)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    const std::optional<RecordedArtifact> artifact = movra::test::await(recorder->stopRecording());
    ASSERT_TRUE(artifact);
    // The finished file stays on disk for the caller until it is discarded below.
    EXPECT_TRUE(QFile::exists(artifact->path));
    EXPECT_EQ(runtime->recordingSession(), nullptr);
    EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::idle);

    Seen<PlayResult> played;
    play(player, played);
    // With the microphone free, the play loads at once.
    EXPECT_EQ(loads(), 1);
    movra::test::await(recorder->discardRecording(*artifact));
    EXPECT_FALSE(QFile::exists(artifact->path));
}

TEST_F(SessionRecordingTest, AStopWhileTheSessionsOwnStartOrStopWaitsLeavesTheRecordingToIt)
{
    script->holdStart = true;
    Seen<Start> started;
    see(recorder->startRecording(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    // The session may have work to do before the recorder is asked, so the test waits for the
    // logged call. Stopping earlier would test a different moment.
    ASSERT_TRUE(movra::test::runUntil([&] { return script->calls.contains("1 start word_1.wav"); }));
    // The stop gives nothing and doesn't cancel the pending start, which goes on to succeed below.
    // The session keeps the microphone throughout.
    EXPECT_FALSE(movra::test::await(recorder->stopRecording()));
    EXPECT_EQ(runtime->recordingSession(), recorder.get());

    script->startGate.complete();
    ASSERT_TRUE(movra::test::runUntil([&] { return started.done; }));
    EXPECT_EQ(started.value, Start::started);

    // A second stop while the first waits for the recorder.
    script->holdStop = true;
    Seen<std::optional<RecordedArtifact>> first;
    see(recorder->stopRecording(), first);
    // Only the first stop gets the recording. If both did, two callers would believe they own the
    // same file.
    EXPECT_FALSE(movra::test::await(recorder->stopRecording()));
    script->stopGate.complete();
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done; }));
    EXPECT_TRUE(*first.value);
    EXPECT_EQ(runtime->recordingSession(), nullptr);
}

// Covers a cancel that comes before the stop and one that overtakes a stop already waiting. In
// both cases the cancel wins and the recording is dropped.
TEST_F(SessionRecordingTest, AStopAfterACancelGivesNothingAndLeavesNoFile)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    movra::test::await(recorder->cancelRecording());
    EXPECT_FALSE(movra::test::await(recorder->stopRecording()));

    // A stop that is waiting for the recorder when the cancel comes.
    ASSERT_EQ(startRecording(recorder), Start::started);
    script->holdStop = true;
    Seen<std::optional<RecordedArtifact>> stopped;
    see(recorder->stopRecording(), stopped);
    Seen<bool> cancelled;
    see(test::finishes(recorder->cancelRecording()), cancelled);
    // The recorder now delivers its file to a stop that has been cancelled, so the file must be
    // deleted and not handed back.
    script->stopGate.complete();
    ASSERT_TRUE(movra::test::runUntil([&] { return stopped.done && cancelled.done; }));
    EXPECT_FALSE(*stopped.value);
    // The deletion may come after both calls have finished, so the folder is watched until it is
    // empty.
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return QDir(store->dir.path()).entryList(QDir::Files).isEmpty(); }));
    EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::idle);
    EXPECT_EQ(runtime->recordingSession(), nullptr);
}

TEST_F(SessionRecordingTest, APlayRightAfterACancelWaitsUntilTheMicrophoneIsReleased)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    script->holdCancel = true;
    Seen<bool> cancelled;
    see(test::finishes(recorder->cancelRecording()), cancelled);
    // The session gives up its claim at once, although the recorder still holds the microphone. An
    // empty recordingSession() alone therefore doesn't mean that a play can load.
    EXPECT_EQ(runtime->recordingSession(), nullptr);

    Seen<PlayResult> played;
    play(player, played);
    // The play is accepted and shows as loading, but the player isn't touched until the recorder's
    // cancel completes.
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(player->snapshot().status, AudioSessionStatus::loading);

    script->cancelGate.complete();
    EXPECT_TRUE(cancelled.done);
    EXPECT_TRUE(movra::test::runUntil([&] { return player->snapshot().status == AudioSessionStatus::playing; }));
    EXPECT_EQ(loads(), 1);
}

TEST_F(SessionRecordingTest, ARecorderErrorWhileRecordingFreesTheMicrophone)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    backends.back()->emitError(QStringLiteral("device lost"));

    EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::idle);
    // The error remains readable in the session's state after the microphone has been freed.
    EXPECT_EQ(recorder->recordingState().errorText(), "device lost");
    EXPECT_EQ(runtime->recordingSession(), nullptr);
    EXPECT_FALSE(movra::test::await(recorder->stopRecording()));

    Seen<PlayResult> played;
    play(player, played);
    EXPECT_TRUE(movra::test::runUntil([&] { return player->snapshot().status == AudioSessionStatus::playing; }));
    // A new start takes the microphone from the playing session and clears the old error.
    EXPECT_EQ(startRecording(recorder), Start::started);
    EXPECT_EQ(recorder->recordingState().phase, VoiceRecordingPhase::recording);
    EXPECT_FALSE(recorder->recordingState().error);
}

// Each cause must end the recording, tell the page exactly once and free the microphone before the
// triggering call returns.
TEST_F(SessionRecordingTest, ACoveredPageOrTheBackgroundCancelsTheRecordingAsInterrupted)
{
    auto scope = AudioPlaybackScope::create(runtime->rootScope());
    int ownerC = 0;
    auto page = runtime->session(&ownerC, scope);
    page->addRecordingInterruptedListener([this] { ++interruptions; });
    struct Cause
    {
        const char *name;
        std::function<void()> interrupt;
        std::function<void()> restore;
    };
    const std::vector<Cause> causes{
        {"covered", [&] { scope->setActive(false); }, [&] { scope->setActive(true); }},
        {"background", [&] { runtime->setAppActive(false); }, [&] { runtime->setAppActive(true); }},
        {"system interruption", [&] { emit platform->interruptionBegins(true); }, [] {}},
    };
    for (const Cause &cause : causes) {
        SCOPED_TRACE(cause.name);
        interruptions = 0;
        ASSERT_EQ(startRecording(page), Start::started);
        cause.interrupt();
        EXPECT_EQ(interruptions, 1);
        EXPECT_EQ(page->recordingState().phase, VoiceRecordingPhase::idle);
        EXPECT_EQ(runtime->recordingSession(), nullptr);
        cause.restore();
        // Joins any cleanup still running in the coordinator, so the next round's start isn't
        // refused as busy. If it is already idle, this does nothing.
        movra::test::await(runtime->recordingCoordinator()->cancel().get());
    }
    EXPECT_EQ(QDir(store->dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(SessionRecordingTest, AMediaResetWhileNobodyRecordsRenewsTheRecorder)
{
    ASSERT_EQ(startRecording(recorder), Start::started);
    ASSERT_TRUE(movra::test::await(recorder->stopRecording()));
    // Drops the calls of the recording just made, so the comparison below sees only what the reset
    // causes.
    script->calls.clear();

    emit platform->mediaServicesChanged(false);
    EXPECT_EQ(script->calls, (QStringList{"1 cancel", "1 dispose"}));
    // The replacement is in place right after the signal, before anyone asks for a new recording.
    EXPECT_EQ(runtime->recordingCoordinator()->backend().get(), backends.at(1).get());
}

} // namespace
} // namespace movra::vanto_audio
