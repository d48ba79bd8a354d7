/*
 * Runs the whole audio runtime, with its sessions, scopes, tasks and sequences, on fake players, a
 * fake cache and a fake clock. A request passes the scope and task checks, then the address rule,
 * then the cache, and reaches the current player; player events come back as session snapshots and
 * results. One session is active at a time, so a request on another one stops it first. Tests
 * steer the newest player by hand and read the shared log, which shows what reached any player.
 */
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_media_player.h"

#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using test::FakeMediaPlayer;
using test::see;
using test::Seen;

// Answers from a map the test fills and records each call in order, so a test can prove both what
// the runtime asked and that it asked nothing. It never downloads: a missing address gives no file
// even when downloading is allowed.
class FakeAudioCache final : public AudioCache
{
public:
    QHash<QString, QString> files;
    QStringList calls;

    QCoro::Task<std::optional<QString>> get(QString url, bool downloadIfMissing) override
    {
        // The last digit is the download flag, so a lookup that must not download reads as the
        // address followed by 0.
        calls << QStringLiteral("get %1 %2").arg(url).arg(downloadIfMissing ? 1 : 0);
        if (files.contains(url))
            co_return files.value(url);
        co_return std::nullopt;
    }
    void warm(const QString &url) override { calls << QStringLiteral("warm ") + url; }
    void evict(const QString &url) override
    {
        calls << QStringLiteral("evict ") + url;
        files.remove(url);
    }
};

AudioRequest sentenceAt(const char *url)
{
    return AudioRequest{UrlAudioSource{QString::fromLatin1(url)}, AudioPurpose::sentence};
}

class AudioRuntimeTest : public ::testing::Test
{
protected:
    AudioRuntimeTest()
    {
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        options.cache = cache;
        options.allowLoopbackHttp = false;
        // The runtime calls this for its first player and again for each replacement, so the size
        // of players tells how many were made. The services own the players; the list holds plain
        // pointers, and an entry dangles once its service is gone. All players write to one log,
        // which therefore spans replacements.
        options.playerFactory = [this] {
            auto owned = std::make_unique<FakeMediaPlayer>(log);
            players.push_back(owned.get());
            // The flag is copied when the player is made; to hang a player that already exists, a
            // test sets hangStop on it directly.
            owned->hangStop = nextPlayerHangsStop;
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(owned);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
    }

    FakeMediaPlayer *player() const { return players.back(); }

    // Declared ahead of the runtime so that timers made during its construction and teardown use
    // the fake clock.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::vector<FakeMediaPlayer *> players;
    bool nextPlayerHangsStop = false;
    // Written by signals and stop listeners, which the runtime's teardown
    // still calls: kept here, beside the runtime, not on a test's stack.
    QList<AudioSessionStatus> statuses;
    int stops = 0;
    std::shared_ptr<FakeAudioCache> cache = std::make_shared<FakeAudioCache>();
    AudioRuntime::Ptr runtime;
    // Only the addresses of these count: a session is looked up by its owner's pointer, and the
    // values are never read.
    int ownerA = 0;
    int ownerB = 0;
};

TEST_F(AudioRuntimeTest, FirstSnapshotIsIdleAndEveryReplacementIsSignalled)
{
    auto session = runtime->session(&ownerA);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::idle);
    EXPECT_EQ(session->snapshot().position, 0ms);
    EXPECT_FALSE(session->snapshot().duration);
    // A known owner gets its existing session back, even when the call passes another scope.
    EXPECT_EQ(runtime->session(&ownerA, AudioPlaybackScope::create()), session);

    QObject::connect(session.get(), &AudioSession::snapshotChanged,
                     [this](const AudioSessionSnapshot &s) { statuses << s.status; });
    AudioRequest request = sentenceAt("https://cdn.example/s.mp3");
    request.tag = 7;
    Seen<PlayResult> result;
    see(session->playRequestAndWait(request), result);
    player()->emitPosition(300);
    player()->emitPosition(300); // same value: still a replacement
    player()->finish();

    ASSERT_EQ(result.value, PlayResult::completed);
    // Five signals: loading, playing at the start, one playing for each of the two positions, then
    // completed. Dropping equal snapshots would leave four.
    EXPECT_EQ(statuses, (QList<AudioSessionStatus>{AudioSessionStatus::loading, AudioSessionStatus::playing,
                                                    AudioSessionStatus::playing, AudioSessionStatus::playing,
                                                    AudioSessionStatus::completed}));
    EXPECT_EQ(session->snapshot().tag, QVariant(7));
    EXPECT_EQ(session->snapshot().duration, 1200ms);
    // A sentence not in the cache plays from the network and warms the cache.
    EXPECT_EQ(cache->calls, (QStringList{QStringLiteral("get https://cdn.example/s.mp3 0"),
                                         QStringLiteral("warm https://cdn.example/s.mp3")}));
}

TEST_F(AudioRuntimeTest, ARequestOnBStopsAAtOnce)
{
    auto a = runtime->session(&ownerA);
    auto b = runtime->session(&ownerB);
    a->addStopListener([this] { ++stops; });
    Seen<PlayResult> aResult;
    see(a->playRequestAndWait(sentenceAt("https://cdn.example/a.mp3")), aResult);
    ASSERT_EQ(a->snapshot().status, AudioSessionStatus::playing);
    // Tracked after the playback began, so the token belongs to the session and not to the
    // request. It must still end when another session takes over.
    auto aTask = AudioTaskToken::create();
    a->trackTask(aTask);

    QObject::connect(b.get(), &AudioSession::snapshotChanged,
                     [this](const AudioSessionSnapshot &s) { statuses << s.status; });
    Seen<PlayResult> bResult;
    see(b->playRequestAndWait(sentenceAt("https://cdn.example/b.mp3")), bResult);

    EXPECT_EQ(a->snapshot().status, AudioSessionStatus::stopped);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(aResult.value, PlayResult::interrupted);
    EXPECT_EQ(aTask->endReason(), AudioTaskEnd::replaced);
    // B goes straight from loading to playing; stopping A must not show up as a stop on B.
    EXPECT_EQ(statuses, (QList<AudioSessionStatus>{AudioSessionStatus::loading, AudioSessionStatus::playing}));
    EXPECT_EQ(runtime->activeSession(), b.get());
}

TEST_F(AudioRuntimeTest, PauseThenPlayResumesAtThePositionWithTheSpeed)
{
    auto session = runtime->session(&ownerA);
    AudioRequest request = sentenceAt("https://cdn.example/s.mp3");
    request.speed = 0.8;
    Seen<bool> started;
    see(test::finishes(session->playRequest(request)), started);
    ASSERT_TRUE(started.done);
    // This position is what a later play has to resume from, since pausing keeps it in the
    // snapshot.
    player()->emitPosition(640);
    see(test::finishes(session->pause()), started);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::paused);
    EXPECT_EQ(session->snapshot().position, 640ms);

    // Cleared after the pause, so an empty log below proves that seek and setSpeed did not reach
    // the player.
    log->calls.clear();
    see(test::finishes(session->seek(100ms)), started); // paused: nothing
    see(test::finishes(session->setSpeed(1.25)), started); // paused: kept for play
    EXPECT_TRUE(log->calls.isEmpty());

    // A fresh flag is needed because started is already done from the earlier calls and would
    // prove nothing.
    Seen<bool> resumed;
    see(test::finishes(session->play()), resumed);
    ASSERT_TRUE(resumed.done);
    // Resuming is a new load at the paused position: 640, not the 100 of the ignored seek. The
    // speed is the 1.25 set while paused, not the request's 0.8.
    EXPECT_TRUE(log->calls.contains(QStringLiteral("load https://cdn.example/s.mp3 at 640")));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 1.25")));
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
}

TEST_F(AudioRuntimeTest, APlayerThatDoesNotStopInFiveSecondsIsReplaced)
{
    auto a = runtime->session(&ownerA);
    Seen<bool> started;
    see(test::finishes(a->playRequest(sentenceAt("https://cdn.example/a.mp3"))), started);
    ASSERT_TRUE(started.done);
    // Set once playback has started, so the stop below is the first one to hang.
    player()->hangStop = true;
    // Kept for comparison only. The player is disposed once it is replaced, so the pointer must
    // not be followed after that.
    FakeMediaPlayer *stuck = player();

    Seen<bool> stopped;
    see(test::finishes(a->stop()), stopped);
    // The stop waits 5,000 ms: at 4,999 it is still pending, and the last millisecond replaces the
    // player and lets the stop end although the old player never answered.
    clock.advance(4'999ms);
    EXPECT_FALSE(stopped.done);
    clock.advance(1ms);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(player(), stuck);
    EXPECT_TRUE(stopped.done);
    EXPECT_EQ(log->disposed, 1); // the stuck player was retired

    // The replacement serves any session, not just the one whose stop hung.
    Seen<PlayResult> next;
    see(runtime->session(&ownerB)->playRequestAndWait(sentenceAt("https://cdn.example/b.mp3")), next);
    player()->finish();
    EXPECT_EQ(next.value, PlayResult::completed);
}

TEST_F(AudioRuntimeTest, ARequestWaitingForAStopThatHangsPlaysOnTheNewPlayer)
{
    auto a = runtime->session(&ownerA);
    auto b = runtime->session(&ownerB);
    Seen<bool> started;
    see(test::finishes(a->playRequest(sentenceAt("https://cdn.example/a.mp3"))), started);
    ASSERT_TRUE(started.done);
    player()->hangStop = true;
    FakeMediaPlayer *stuck = player();
    // The listener sits on B, the session that waits, to catch a replacement that wrongly stops
    // the waiting request along with the old player.
    b->addStopListener([this] { ++stops; });

    Seen<PlayResult> next;
    see(b->playRequestAndWait(sentenceAt("https://cdn.example/b.mp3")), next);
    // B's request first has to stop A. That stop runs into the limit, the player is replaced, and
    // the same request then plays on the new one without being sent again.
    clock.advance(5'000ms);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(player(), stuck);
    ASSERT_EQ(b->snapshot().status, AudioSessionStatus::playing);
    EXPECT_FALSE(next.done);
    EXPECT_EQ(stops, 0) << "the waiting request was not stopped";
    player()->finish();
    EXPECT_EQ(next.value, PlayResult::completed);
    EXPECT_EQ(a->snapshot().status, AudioSessionStatus::stopped);
}

TEST_F(AudioRuntimeTest, EventsOfARetiredPlayerAreIgnored)
{
    auto session = runtime->session(&ownerA);
    player()->failLoad = QStringLiteral("broken");
    Seen<PlayResult> failed;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/x.mp3")), failed);
    EXPECT_EQ(failed.value, PlayResult::failed);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::failed);
    const AudioPlayerService::Ptr retired = runtime->player(); // kept alive to speak after retirement
    // The cast holds because the factory above makes no other kind of player.
    auto *old = static_cast<FakeMediaPlayer *>(retired->player());

    Seen<bool> started;
    see(test::finishes(session->playRequest(sentenceAt("https://cdn.example/y.mp3"))), started);
    ASSERT_TRUE(started.done);
    // A failure does not replace the player by itself; the failed one stays current until the next
    // request, which swaps it before loading.
    ASSERT_NE(runtime->player(), retired); // replaced before the next request
    EXPECT_EQ(log->disposed, 1);
    old->emitPosition(999);
    // The old player's 999 leaves the position at 0, while the 250 from the current player gets
    // through, so events are told apart by their player.
    EXPECT_EQ(session->snapshot().position, 0ms);
    player()->emitPosition(250);
    EXPECT_EQ(session->snapshot().position, 250ms);
}

TEST_F(AudioRuntimeTest, CachedFileThatFailsToPlayIsEvicted)
{
    cache->files.insert(QStringLiteral("https://cdn.example/w.mp3"), QStringLiteral("/cache/w.mp3"));
    auto session = runtime->session(&ownerA);
    AudioRequest word{UrlAudioSource{QStringLiteral("https://cdn.example/w.mp3")}, AudioPurpose::word};
    Seen<PlayResult> result;
    see(session->playRequestAndWait(word), result);
    // The error comes after the cached file has started, so eviction covers a failure during
    // playback as well as one on opening. The entry is dropped by its address, not by its file
    // path.
    player()->emitError(QStringLiteral("decoder"));
    EXPECT_EQ(result.value, PlayResult::failed);
    EXPECT_TRUE(cache->calls.contains(QStringLiteral("evict https://cdn.example/w.mp3")));
    EXPECT_TRUE(runtime->needsPlayerReset());
}

TEST_F(AudioRuntimeTest, MediaAddressRuleAppliesBeforeTheCache)
{
    auto session = runtime->session(&ownerA);
    Seen<PlayResult> upgraded;
    see(session->playRequestAndWait(sentenceAt("http://cdn.example/s.mp3")), upgraded);
    // The address is rewritten from http to https before the lookup, so the cache and the player
    // both see the https form and one sound cannot be stored under two addresses.
    EXPECT_TRUE(cache->calls.contains(QStringLiteral("get https://cdn.example/s.mp3 0")));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("load https://cdn.example/s.mp3 at 0")));

    // Cleared so that the empty list below shows the ftp address was refused before any cache
    // lookup.
    cache->calls.clear();
    Seen<PlayResult> refused;
    see(session->playRequestAndWait(sentenceAt("ftp://cdn.example/s.mp3")), refused);
    EXPECT_EQ(refused.value, PlayResult::failed);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::failed);
    EXPECT_TRUE(cache->calls.isEmpty());

    Seen<PlayResult> loopback; // plain http to loopback: not in this runtime
    see(session->playRequestAndWait(sentenceAt("http://127.0.0.1:9/s.mp3")), loopback);
    EXPECT_EQ(loopback.value, PlayResult::failed);
}

TEST_F(AudioRuntimeTest, ScopeCascadeStopsSessionsOfChildScopesAndRefusesLaterPlays)
{
    auto page = AudioPlaybackScope::create(runtime->rootScope());
    auto tab = AudioPlaybackScope::create(page);
    auto session = runtime->session(&ownerA, tab);
    Seen<PlayResult> result;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3")), result);
    // The session belongs to the tab, one level below, so this passes through the cascade.
    // Cancelling stops the sound but leaves the scopes able to play, which is why the refusal
    // below needs setActive.
    page->cancelTasks();
    EXPECT_EQ(result.value, PlayResult::interrupted);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped);

    page->setActive(false);
    Seen<PlayResult> refused;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3")), refused);
    EXPECT_EQ(refused.value, PlayResult::interrupted);
    // Applies to the whole runtime: a session made afterwards, with no scope passed, cannot play
    // either.
    runtime->setAppActive(false);
    EXPECT_FALSE(runtime->session(&ownerB)->canPlay());
}

TEST_F(AudioRuntimeTest, TaskEndingCompletedLetsThePlaybackGoOnOtherReasonsStopIt)
{
    auto session = runtime->session(&ownerA);
    for (const AudioTaskEnd reason : {AudioTaskEnd::completed, AudioTaskEnd::inactive}) {
        SCOPED_TRACE(toText(reason));
        auto task = AudioTaskToken::create();
        Seen<PlayResult> result;
        see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3").withTask(task)), result);
        task->end(reason);
        // Ending the task as completed leaves the result open until the file finishes; ending it
        // as inactive settles the result at once as interrupted.
        EXPECT_EQ(result.done, reason != AudioTaskEnd::completed);
        if (reason == AudioTaskEnd::completed) {
            player()->finish();
            EXPECT_EQ(result.value, PlayResult::completed);
        } else {
            EXPECT_EQ(result.value, PlayResult::interrupted);
        }
    }
    auto ended = AudioTaskToken::create();
    ended->end();
    // With the log cleared, an empty log shows that a request whose task has already ended is
    // turned away before the player is touched, not loaded and then stopped.
    log->calls.clear();
    Seen<PlayResult> refused;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3").withTask(ended)), refused);
    EXPECT_EQ(refused.value, PlayResult::interrupted);
    EXPECT_TRUE(log->calls.isEmpty());
}

TEST_F(AudioRuntimeTest, DisposedSessionIsSilent)
{
    auto session = runtime->session(&ownerA);
    session->addStopListener([this] { ++stops; });
    runtime->disposeSession(&ownerA);
    // Disposing notifies the stop listener even though nothing was playing. The request refused
    // below must not notify it again, so the count stays at 1.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(session->canPlay());
    EXPECT_EQ(runtime->sessionCount(), 0);
    Seen<PlayResult> result;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3")), result);
    EXPECT_EQ(result.value, PlayResult::interrupted);
    EXPECT_EQ(stops, 1);
}

TEST_F(AudioRuntimeTest, ASessionKeptAfterItsRuntimeIsGoneRefusesEverything)
{
    auto session = runtime->session(&ownerA);
    // The test's own pointer keeps the session alive while the runtime goes. From here each call
    // has to end by itself with a refusal, since no runtime is left to answer it.
    runtime.reset();
    EXPECT_FALSE(session->canPlay());
    Seen<PlayResult> waited;
    see(session->playRequestAndWait(sentenceAt("https://cdn.example/s.mp3")), waited);
    EXPECT_EQ(waited.value, PlayResult::interrupted);
    Seen<bool> started;
    see(test::finishes(session->playRequest(sentenceAt("https://cdn.example/s.mp3"))), started);
    EXPECT_TRUE(started.done && !started.error);
    Seen<PlayResult> sequence;
    see(session->runSequence([](AudioTask task) -> QCoro::Task<void> {
        co_await task.play(sentenceAt("https://cdn.example/s.mp3"));
    }),
        sequence);
    // Only the end of the sequence is checked here, not its value; what matters is that the caller
    // is not left waiting.
    EXPECT_TRUE(sequence.done);
    Seen<VoiceRecordingStartResult> recording;
    see(session->startRecording(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), recording);
    EXPECT_EQ(recording.value, VoiceRecordingStartResult::cancelled);
    // QCoro tasks start when called, so all six controls run while the array is built, and the
    // loop then checks that each one ended.
    QCoro::Task<void> controls[] = {session->play(),           session->pause(), session->seek(1s),
                                    session->setSpeed(0.5),    session->stop(),
                                    session->prewarmRecordingSession()};
    for (auto &control : controls) {
        Seen<bool> ended;
        see(test::finishes(std::move(control)), ended);
        EXPECT_TRUE(ended.done);
    }
    EXPECT_TRUE(log->calls.isEmpty());
}

// Tasks

TEST_F(AudioRuntimeTest, DelayEndedByStopLeavesNoTimer)
{
    auto session = runtime->session(&ownerA);
    bool afterDelay = false;
    Seen<PlayResult> result;
    see(session->runSequence([&](AudioTask task) -> QCoro::Task<void> {
        co_await task.delay(1s);
        afterDelay = true;
    }),
        result);
    // The one timer is the delay's own, which makes the later count of 0 meaningful: the stop
    // removes the timer instead of letting it fire unheard.
    EXPECT_EQ(clock.pendingTimers(), 1);
    Seen<bool> stopped;
    see(test::finishes(session->stop()), stopped);
    EXPECT_EQ(result.value, PlayResult::interrupted);
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Goes past the 1 s delay to show that the rest of the sequence body does not run late.
    clock.advance(2s);
    EXPECT_FALSE(afterDelay);
}

TEST_F(AudioRuntimeTest, SequenceCases)
{
    auto session = runtime->session(&ownerA);
    auto playing = [](AudioTask task) -> QCoro::Task<void> {
        co_await task.play(sentenceAt("https://cdn.example/s.mp3"));
    };
    Seen<PlayResult> first;
    Seen<PlayResult> second;
    see(session->runSequence(playing), first);
    // A second sequence on the same session replaces the first at once, so the finish below
    // belongs to the second alone.
    see(session->runSequence(playing), second);
    EXPECT_EQ(first.value, PlayResult::interrupted);
    player()->finish();
    EXPECT_EQ(second.value, PlayResult::completed);

    // start and return: completed, and the sound goes on.
    Seen<PlayResult> started;
    // Unlike play, start returns once the sound has begun. The body then ends normally, and a
    // completed sequence does not stop what it started.
    see(session->runSequence([](AudioTask task) -> QCoro::Task<void> {
        co_await task.start(sentenceAt("https://cdn.example/long.mp3"));
    }),
        started);
    EXPECT_EQ(started.value, PlayResult::completed);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);

    // A failing play: failed, and the session is interrupted.
    player()->failLoad = QStringLiteral("broken");
    Seen<PlayResult> failed;
    see(session->runSequence(playing), failed);
    EXPECT_EQ(failed.value, PlayResult::failed);
    // The sequence reports the failure to its caller, while the session shows stopped and not
    // failed, because a failed sequence interrupts its session.
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped);
}

TEST_F(AudioRuntimeTest, BeginOnAnotherSessionInterruptsAndOnAnInactiveSessionEndsAtOnce)
{
    auto a = runtime->session(&ownerA);
    Seen<PlayResult> aResult;
    see(a->playRequestAndWait(sentenceAt("https://cdn.example/a.mp3")), aResult);
    auto b = runtime->session(&ownerB);
    AudioTaskController controller(b);
    // Beginning a task is enough to take over: A is interrupted and B becomes active before B has
    // played anything.
    AudioTask task = controller.begin();
    EXPECT_EQ(aResult.value, PlayResult::interrupted);
    EXPECT_EQ(runtime->activeSession(), b.get());
    EXPECT_TRUE(task.isActive());

    auto hidden = AudioPlaybackScope::create(runtime->rootScope(), false);
    int ownerC = 0;
    auto c = runtime->session(&ownerC, hidden);
    AudioTaskController hiddenController(c);
    // On a scope that cannot play, begin still returns a task, but one that has already ended.
    // Callers must check it and not assume it is active.
    AudioTask refused = hiddenController.begin();
    EXPECT_EQ(refused.token()->endReason(), AudioTaskEnd::inactive);
    // The refused begin still moves the session from idle to stopped.
    EXPECT_EQ(c->snapshot().status, AudioSessionStatus::stopped);

    hiddenController.dispose();
    bool ran = false;
    Seen<PlayResult> afterDispose;
    // A disposed controller answers interrupted without calling the body, so the flag stays false.
    see(hiddenController.run([&](AudioTask) -> QCoro::Task<void> {
        ran = true;
        co_return;
    }),
        afterDispose);
    EXPECT_EQ(afterDispose.value, PlayResult::interrupted);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace movra::vanto_audio
