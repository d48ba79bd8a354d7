// The exercise player on fake players and the round's session on a fake
// clock: stretches that stop at their end, undo, speed, the delayed step and
// what drops it, feedback clips, and the hand-over to the result page.

#include "features/sentence/exercise/sentence_exercise_playback_session.h"
#include "features/sentence/exercise/sentence_exercise_session.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence::exercise {
namespace {

using platform::Millis;

// Drives the exercise's playback session, its round session and its timer on a clock that moves
// when a test advances it. In the playback tests a request travels through the runtime to a fake
// player, which logs loads, seeks, speeds and stops; positions are fed back the other way through
// at(). Results arrive as events, so tests process pending work or wait for a condition between
// acting and checking. The round keeps its own delay apart from the playback session's delayed
// step, which is why audio activity drops one and not the other.
const QString kClip = QStringLiteral("https://a/s1.mp3");
const QString kOtherClip = QStringLiteral("https://a/s2.mp3");

// Finds nothing for any lookup, so the player is asked for the address itself and the load log can
// be compared with it.
class ExercisePassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class SentenceExercisePlaybackTest : public ::testing::Test
{
protected:
    SentenceExercisePlaybackTest()
    {
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<ExercisePassThroughCache>(), log, players);
        session = runtime->session(&owner);
        playback = std::make_unique<SentenceExercisePlaybackSession>(session);
    }
    ~SentenceExercisePlaybackTest() override
    {
        // Goes first because it works on the audio session that the next line disposes.
        playback.reset();
        runtime->disposeSession(&owner);
        runtime->disposeSession(&other);
    }

    vanto_audio::test::FakeMediaPlayer *player() const { return players.empty() ? nullptr : players.back(); }
    // Asks the audio session, not the playback session: playing() is true as soon as play is
    // called, this one when the player has really started.
    bool sounding() const { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }
    // Plays and waits until the clip sounds.
    void playUntilSounding(const QString &url, std::optional<Millis> start = std::nullopt,
                           std::optional<Millis> end = std::nullopt)
    {
        playback->play(url, start, end);
        ASSERT_TRUE(movra::test::runUntil([this] { return sounding(); }, 10'000)) << log->calls.join(' ').toStdString();
    }
    // Needs a player, so a clip must have been started before. The position travels as an event;
    // without processing it, playing() would still show the state from before.
    void at(qint64 ms)
    {
        player()->emitPosition(ms);
        movra::test::processPending();
    }
    // Matches by prefix and keeps the log's order. The log grows over the whole test, so tests
    // clear it before a step whose calls they want to see alone.
    QStringList callsLike(const QString &start) const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(start))
                out << call;
        return out;
    }

    platform::FakeClock clock;
    // Placed after the clock it installs and before the sessions, so timers are created on the
    // fake clock and this is undone before the clock goes away.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    // Plain pointers without ownership, newest last; player() uses the last one.
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    // The addresses of these two serve as keys for audio sessions and the values mean nothing; two
    // variables give two sessions in one runtime.
    int owner = 0;
    int other = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<SentenceExercisePlaybackSession> playback;
};

TEST_F(SentenceExercisePlaybackTest, AStretchStopsAtTheFirstPositionAtOrPastItsEnd)
{
    playUntilSounding(kClip, Millis(3000), Millis(5000));
    EXPECT_TRUE(callsLike(QStringLiteral("load ")).contains(QStringLiteral("load ") + kClip + QStringLiteral(" at 3000")));
    // One millisecond before the end still plays; the position 5000 itself already counts as the
    // end.
    at(4999);
    EXPECT_TRUE(playback->playing());
    log->calls.clear();
    at(5000);
    // The playback session reports the end at once, while the player's stop follows through later
    // events and has to be waited for.
    EXPECT_FALSE(playback->playing());
    EXPECT_TRUE(movra::test::runUntil([this] { return log->calls.contains(QStringLiteral("stop")); }));
    // Without an end nothing stops it but its own end.
    playUntilSounding(kClip);
    // Far past 5000, which shows that the end of the stretch before does not carry over to a play
    // without one.
    at(60'000);
    EXPECT_TRUE(playback->playing());
    player()->finish();
    movra::test::processPending();
    EXPECT_FALSE(playback->playing());
}

TEST_F(SentenceExercisePlaybackTest, UndoGoesBackTwoSecondsNeverBelowTheMinimumOrReplaysWhenStopped)
{
    // The target is the position minus 2000, raised to the minimum if it falls below: 1200 would
    // give -800 and becomes 0, 5000 gives 3000, 4000 would give 2000 and becomes 3000, 6500 gives
    // 4500.
    const struct
    {
        const char *name;
        std::optional<Millis> start;
        std::optional<Millis> end;
        Millis minimum;
        qint64 position;
        QString seek;
    } cases[] = {
        {"1.2 s into a sentence", std::nullopt, std::nullopt, Millis(0), 1200, QStringLiteral("seek 0")},
        {"5.0 s into a sentence", std::nullopt, std::nullopt, Millis(0), 5000, QStringLiteral("seek 3000")},
        {"just inside a stretch", Millis(3000), Millis(9000), Millis(3000), 4000, QStringLiteral("seek 3000")},
        {"deep inside a stretch", Millis(3000), Millis(9000), Millis(3000), 6500, QStringLiteral("seek 4500")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        playUntilSounding(kClip, c.start, c.end);
        at(c.position);
        log->calls.clear();
        playback->undo(kClip, c.start, c.end, c.minimum);
        ASSERT_TRUE(movra::test::runUntil([&] { return !callsLike(QStringLiteral("seek")).isEmpty(); }));
        EXPECT_EQ(callsLike(QStringLiteral("seek")), QStringList{c.seek});
        EXPECT_TRUE(playback->playing());
        playback->stop();
        movra::test::processPending();
    }
    // The stretch keeps its end after an undo, and once over plays again from its start.
    playUntilSounding(kClip, Millis(3000), Millis(5000));
    at(4500);
    // From 4500 this lands on 3000, since 2500 lies below the minimum. It is a seek within the
    // running play, so the end at 5000 stays in force.
    playback->undo(kClip, Millis(3000), Millis(5000), Millis(3000));
    at(5000);
    EXPECT_FALSE(playback->playing());
    log->calls.clear();
    playback->undo(kClip, Millis(3000), Millis(5000), Millis(3000));
    EXPECT_TRUE(playback->playing());
    ASSERT_TRUE(movra::test::runUntil([this] { return sounding(); }));
    EXPECT_EQ(callsLike(QStringLiteral("load ")), QStringList{QStringLiteral("load ") + kClip + QStringLiteral(" at 3000")});
}

TEST_F(SentenceExercisePlaybackTest, ASpeedAppliesAtOnceOnlyWhilePlayingAndIsKeptForTheNextPlay)
{
    // Nothing is playing, so the speed is just remembered: no call reaches a player and no play
    // starts. The next play sends it.
    playback->changeSpeed(1.5);
    movra::test::processPending();
    EXPECT_TRUE(callsLike(QStringLiteral("speed")).isEmpty());
    EXPECT_DOUBLE_EQ(playback->speed(), 1.5);
    EXPECT_FALSE(playback->playing());
    playUntilSounding(kClip);
    EXPECT_EQ(callsLike(QStringLiteral("speed")), QStringList{QStringLiteral("speed 1.5")});
    log->calls.clear();
    playback->changeSpeed(2.0);
    ASSERT_TRUE(movra::test::runUntil([this] { return !callsLike(QStringLiteral("speed")).isEmpty(); }));
    EXPECT_EQ(callsLike(QStringLiteral("speed")), QStringList{QStringLiteral("speed 2")});
}

TEST_F(SentenceExercisePlaybackTest, AnEmptyAddressOrAFailedLoadEndsThePlayQuietly)
{
    playUntilSounding(kClip);
    // An empty address also silences the clip that was running; it does not leave it sounding.
    playback->play(QString());
    EXPECT_FALSE(playback->playing());
    EXPECT_TRUE(movra::test::runUntil([this] { return !sounding(); }));
    log->failingSources << kOtherClip;
    log->calls.clear();
    playback->play(kOtherClip);
    // Waits for the load attempt first, so the end checked next comes after the player was really
    // asked for the failing clip.
    EXPECT_TRUE(movra::test::runUntil([this] { return !callsLike(QStringLiteral("load ")).isEmpty(); }));
    EXPECT_TRUE(movra::test::runUntil([this] { return !playback->playing(); }));
}

TEST_F(SentenceExercisePlaybackTest, TheDelayedStepRunsUnlessAudioActivityDropsIt)
{
    // The action in between runs 500 ms after a step due at 1500 was scheduled. The lambdas reach
    // playback through this, so they act on the session made for the row and not on the one
    // present when the table was built.
    const struct
    {
        const char *name;
        std::function<void()> between;
        bool runs;
    } cases[] = {
        {"nothing in between", [] {}, true},
        {"a sentence played", [this] { playback->play(kOtherClip); }, false},
        {"a stop", [this] { playback->stop(); }, false},
        {"a feedback clip", [this] { playback->playFailure(); }, false},
        {"another session starts", [this] { runtime->session(&other)->playRequest(
                                                vanto_audio::AudioRequest{vanto_audio::UrlAudioSource{kOtherClip}}); },
         false},
        {"the page's audio stopped", [this] { session->stopPlayback(); }, false},
        {"a newer step", [this] { playback->scheduleAction(Millis(1500), [] {}); }, false},
        {"cancelled", [this] { playback->cancelPendingAction(); }, false},
        {"disposed", [this] { playback->dispose(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row, since a disposed one or a leftover step would change the
        // rows after it.
        playback = std::make_unique<SentenceExercisePlaybackSession>(session);
        int ran = 0;
        // The clip has to come before the step: starting a feedback clip drops a waiting step, as
        // the failure row shows.
        playback->playSuccess();
        playback->scheduleAction(Millis(1500), [&ran] { ++ran; });
        movra::test::processPending();
        clock.advance(Millis(500));
        c.between();
        movra::test::processPending();
        // Brings the total to 2000 ms, past the first step's 1500. A newer step set at 500 is due
        // exactly now, so nothing may be pending in that row either.
        clock.advance(Millis(1500));
        movra::test::processPending();
        EXPECT_EQ(ran, c.runs ? 1 : 0);
        EXPECT_FALSE(playback->hasPendingAction());
    }
}

TEST_F(SentenceExercisePlaybackTest, AFeedbackClipEndsTheSentencePlayAndPlaysItsAsset)
{
    playUntilSounding(kClip);
    const struct
    {
        std::function<void()> play;
        QString asset;
    } clips[] = {
        {[this] { playback->playSuccess(); }, QStringLiteral("success-1.mp3")},
        {[this] { playback->playLetterSuccess(); }, QStringLiteral("letter_success.mp3")},
        {[this] { playback->playFailure(); }, QStringLiteral("failure-1.mp3")},
    };
    for (const auto &clip : clips) {
        SCOPED_TRACE(clip.asset.toStdString());
        log->calls.clear();
        clip.play();
        EXPECT_FALSE(playback->playing());
        // Looks at the latest load and at the asset's name within it, so the path around the name
        // does not matter.
        ASSERT_TRUE(movra::test::runUntil([&] {
            const QStringList loads = callsLike(QStringLiteral("load "));
            return !loads.isEmpty() && loads.back().contains(clip.asset);
        }, 10'000)) << log->calls.join(' ').toStdString();
    }
}

TEST_F(SentenceExercisePlaybackTest, TheHandOverOutlivesAPlayOrStopDuringItsTwoSeconds)
{
    SentenceExerciseSession round;
    int opened = 0;
    playback->playSuccess();
    EXPECT_TRUE(round.complete([&opened] { ++opened; }));
    clock.advance(Millis(500));
    playback->play(kClip);
    movra::test::processPending();
    playback->stop();
    movra::test::processPending();
    // 500 and 1499 make 1999 ms, one short of the hand-over; the next millisecond opens the page.
    // The play and the stop in between would have dropped a step set with scheduleAction.
    clock.advance(Millis(1499));
    EXPECT_EQ(opened, 0);
    clock.advance(Millis(1));
    EXPECT_EQ(opened, 1);
}

TEST(SentenceExerciseSessionTest, ARoundHandsOverOnceUntilRestartedAndNeverAfterDisposal)
{
    platform::FakeClock clock;
    platform::ScopedClock useClock(clock);
    int opened = 0;
    {
        SentenceExerciseSession round;
        EXPECT_TRUE(round.complete([&opened] { ++opened; }));
        // Refused while the first hand-over is pending. The refused callbacks add 10, so one that
        // ran by mistake would stand out from a normal count.
        EXPECT_FALSE(round.complete([&opened] { opened += 10; }));
        clock.advance(Millis(2000));
        EXPECT_EQ(opened, 1);
        // A finished hand-over does not free the round; restart does.
        EXPECT_FALSE(round.complete([&opened] { opened += 10; }));
        round.restart();
        EXPECT_TRUE(round.complete([&opened] { ++opened; }));
        round.restart();
        clock.advance(Millis(3000));
        EXPECT_EQ(opened, 1) << "a restart cancels the pending hand-over";
        EXPECT_TRUE(round.complete([&opened] { ++opened; }));
        // Disposal cancels the waiting hand-over and closes the round for good, so the complete
        // call below is refused.
        round.dispose();
        clock.advance(Millis(3000));
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(round.complete([&opened] { ++opened; }));
    }
    // Leaves scope with its hand-over still waiting. It is declared after the clock and the
    // counter, so it is destroyed before both.
    SentenceExerciseSession dropped;
    dropped.complete([&opened] { ++opened; });
}

TEST(PracticeRoundTimerTest, ElapsedSecondsAreTruncatedAndClamped)
{
    platform::FakeClock clock;
    platform::ScopedClock useClock(clock);
    // Part seconds are cut off, so 1999 ms give 1. The cap is 359,999 seconds, or 99:59:59:
    // 359,999,999 ms reach it by truncation alone, while 100 hours would be 360,000 and are held
    // there.
    const struct
    {
        qint64 advanceMs;
        qint64 seconds;
    } cases[] = {
        {0, 0}, {999, 0}, {1999, 1}, {75'000, 75}, {359'999'999, 359'999}, {100LL * 3600 * 1000, 359'999},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.advanceMs);
        // Starts counting when it is made, so each row measures its own advance although the clock
        // runs on from row to row.
        PracticeRoundTimer timer;
        clock.advance(Millis(c.advanceMs));
        EXPECT_EQ(timer.elapsedSeconds(), c.seconds);
        timer.restart();
        EXPECT_EQ(timer.elapsedSeconds(), 0);
    }
}

} // namespace
} // namespace movra::features::sentence::exercise
