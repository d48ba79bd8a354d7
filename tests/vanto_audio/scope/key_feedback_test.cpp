/*
 * Checks key click sounds, the clip player behind them, asset paths, end-of-play actions and
 * looping music. Noted players record the calls that key feedback makes, which shows when players
 * are created, stopped and disposed. Other tests use the QSoundEffect player with real clips,
 * where loading takes time and a play, a stop or the owner's destruction can come before its end.
 * The music test runs over a fake media player and counts loads to tell a resume from a fresh
 * start.
 */
#include "vanto_audio/src/scope/audio_assets.h"
#include "vanto_audio/src/scope/background_audio_session.h"
#include "vanto_audio/src/scope/key_feedback.h"
#include "vanto_audio/src/scope/play_end_action.h"
#include "vanto_audio/src/scope/sound_effect_key_feedback_player.h"

#include "platform/router/app_lifecycle.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_media_player.h"

#include <QFile>
#include <QSoundEffect>

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

// Notes what each player was asked, "<n>: play <path>" etc.; plays fail
// while `failPlays` is set.
struct KeyPlayerLog
{
    QStringList calls;
    int made = 0;
    bool failPlays = false;
};

class NotedKeyPlayer : public KeyFeedbackPlayer
{
public:
    NotedKeyPlayer(std::shared_ptr<KeyPlayerLog> log, int number) : log_(std::move(log)), number_(number) {}

    QCoro::Task<void> play(QString assetPath) override
    {
        // Noted before the failure is thrown, so a failed play still appears in the log.
        note(QStringLiteral("play ") + assetPath);
        if (log_->failPlays)
            throw std::runtime_error("no sound device");
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        note(QStringLiteral("stop"));
        co_return;
    }
    QCoro::Task<void> dispose() override
    {
        note(QStringLiteral("dispose"));
        co_return;
    }

private:
    void note(const QString &call) { log_->calls << QStringLiteral("%1: %2").arg(number_).arg(call); }
    std::shared_ptr<KeyPlayerLog> log_;
    int number_;
};

class KeyFeedbackTest : public ::testing::Test
{
protected:
    KeyFeedbackPlayer::Factory factory()
    {
        // The log pointer is copied into the factory and on into each player, so they share one
        // log. Numbers start at 1 and follow the order of creation.
        return [log = log] { return std::make_unique<NotedKeyPlayer>(log, ++log->made); };
    }

    std::shared_ptr<KeyPlayerLog> log = std::make_shared<KeyPlayerLog>();
    platform::AppLifecycle lifecycle;
};

TEST_F(KeyFeedbackTest, EachSoundGetsItsPlayerOnFirstUse)
{
    KeyFeedback feedback{factory(), &lifecycle};
    feedback.tap();
    feedback.tap();
    EXPECT_TRUE(feedback.hasTapPlayer());
    // Players are made per sound on first use; two taps share player 1, and the delete key gets
    // player 2.
    EXPECT_FALSE(feedback.hasDeletePlayer()); // only typed
    feedback.deleteKey();
    EXPECT_EQ(log->calls, (QStringList{"1: play assets/mp3/keyboard/key_pressed.mp3",
                                       "1: play assets/mp3/keyboard/key_pressed.mp3",
                                       "2: play assets/mp3/keyboard/key_all_right.mp3"}));
    log->failPlays = true;
    // The player's error must end inside the feedback: a key press goes on working without a sound
    // device.
    EXPECT_NO_THROW(feedback.tap());
}

TEST_F(KeyFeedbackTest, SilentWhileNotResumed)
{
    // Set before the feedback exists, so it has to read the current state and not just wait for a
    // change. No player is even made.
    lifecycle.setResumed(false);
    KeyFeedback feedback{factory(), &lifecycle};
    feedback.tap();
    feedback.deleteKey();
    EXPECT_EQ(log->made, 0);

    lifecycle.setResumed(true);
    feedback.tap();
    lifecycle.setResumed(false); // stops the click that sounds
    // Leaves no trace in the expected calls: while not resumed a tap is dropped, not kept for
    // later.
    feedback.tap();
    lifecycle.setResumed(true);
    feedback.tap(); // the same player again
    EXPECT_EQ(log->calls, (QStringList{"1: play assets/mp3/keyboard/key_pressed.mp3", "1: stop",
                                       "1: play assets/mp3/keyboard/key_pressed.mp3"}));
}

TEST_F(KeyFeedbackTest, DisposingReleasesThePlayersOnceAndSilencesLaterKeys)
{
    KeyFeedback feedback{factory(), &lifecycle};
    feedback.tap();
    feedback.deleteKey();
    movra::test::await(feedback.dispose());
    // The second call has to do nothing, so each player is disposed once.
    movra::test::await(feedback.dispose());
    feedback.tap();
    // A feedback still reacting to the lifecycle would send a stop here, which would show up after
    // the two dispose entries.
    lifecycle.setResumed(false);
    // Skips the two plays from the setup.
    EXPECT_EQ(log->calls.mid(2), (QStringList{"1: dispose", "2: dispose"}));
    EXPECT_EQ(log->made, 2);
}

TEST(KeyFeedbackClips, TheSoundEffectPlayerPlaysOurWavBesideTheNamedClip)
{
    for (const char *asset : {KeyFeedback::kTapAsset, KeyFeedback::kDeleteAsset}) {
        const QUrl url = SoundEffectKeyFeedbackPlayer::clipUrl(QString::fromLatin1(asset));
        EXPECT_TRUE(url.toString().endsWith(QLatin1String(".wav"))) << asset;
        // A leading colon turns the URL's path into a Qt resource name that QFile can open.
        QFile clip(QLatin1Char(':') + url.path());
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        // A WAV file starts with these four bytes, so this checks the content and not just the
        // suffix.
        EXPECT_EQ(clip.read(4), "RIFF");
    }
    QFile music(QStringLiteral(":/") + QLatin1String(BackgroundAudioSession::kGameMusicAsset));
    EXPECT_TRUE(music.exists());
}

// The QSoundEffect player, counting the players alive and keeping the
// last one made in sight.
struct LiveClipPlayers
{
    int alive = 0;
    SoundEffectKeyFeedbackPlayer *last = nullptr;
};

class CountedClipPlayer : public SoundEffectKeyFeedbackPlayer
{
public:
    explicit CountedClipPlayer(std::shared_ptr<LiveClipPlayers> live) : live_(std::move(live))
    {
        ++live_->alive;
        live_->last = this;
    }
    ~CountedClipPlayer() override
    {
        --live_->alive;
        // A newer player may have taken the place already; only the player still in sight clears
        // the pointer.
        if (live_->last == this)
            live_->last = nullptr;
    }

private:
    std::shared_ptr<LiveClipPlayers> live_;
};

// Waits until the sample cache has loaded the clip: a fresh effect on the
// same clip settles.
bool keyClipLoadSettled(const char *asset)
{
    QSoundEffect probe;
    probe.setSource(SoundEffectKeyFeedbackPlayer::clipUrl(QString::fromLatin1(asset)));
    // Any status but Loading counts as settled, so a failed load ends the wait too.
    return movra::test::runUntil([&] { return probe.status() != QSoundEffect::Loading; }, 20'000);
}

TEST(KeyFeedbackClips, FeedbackGoneWhileItsClipsLoadReleasesItsPlayers)
{
    const struct
    {
        const char *name;
        bool deleteKey;
        bool disposeFirst;
    } cases[] = {
        {"a tap, then the feedback goes", false, false},
        {"a tap and a delete, then the feedback goes", true, false},
        {"disposed, then the feedback goes", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::AppLifecycle lifecycle;
        auto live = std::make_shared<LiveClipPlayers>();
        auto feedback = std::make_unique<KeyFeedback>([live] { return std::make_unique<CountedClipPlayer>(live); },
                                                      &lifecycle);
        feedback->tap();
        if (c.deleteKey)
            feedback->deleteKey();
        // Shows that the tap really made a player; otherwise a count of zero below would prove
        // nothing.
        ASSERT_NE(live->last, nullptr);
        if (c.disposeFirst)
            movra::test::await(feedback->dispose());
        // The count is checked right after this, before the test waits for any load, so the
        // players must be released without waiting for their clips.
        feedback.reset();
        EXPECT_EQ(live->alive, 0);

        // The loads end after their owner is gone; nothing wakes up.
        EXPECT_TRUE(keyClipLoadSettled(KeyFeedback::kTapAsset));
        EXPECT_TRUE(keyClipLoadSettled(KeyFeedback::kDeleteAsset));
        // Runs what the finished loads may have queued, so a late callback to a released player
        // would happen inside this test.
        movra::test::processPending();
        EXPECT_EQ(live->alive, 0);
    }
}

TEST(KeyFeedbackClips, APlayAskedWhileTheClipLoadsStartsOnceItIsReady)
{
    SoundEffectKeyFeedbackPlayer player;
    movra::test::await(player.play(QString::fromLatin1(KeyFeedback::kDeleteAsset)));
    // The first clip may still be loading. The second request replaces it instead of queueing
    // behind it, so one start is expected, not two.
    movra::test::await(player.play(QString::fromLatin1(KeyFeedback::kTapAsset))); // the newer clip wins
    ASSERT_TRUE(movra::test::runUntil([&] { return !player.isPlayPending(); }, 20'000));
    EXPECT_EQ(player.startedClips(), 1);

    // Loaded now: a play starts at once; a stop while loading starts nothing.
    movra::test::await(player.play(QString::fromLatin1(KeyFeedback::kTapAsset)));
    EXPECT_EQ(player.startedClips(), 2);
    movra::test::await(player.play(QString::fromLatin1(KeyFeedback::kDeleteAsset)));
    // The delete clip was requested earlier and may be loaded by now, so both outcomes are
    // allowed. If the play is pending, the stop cancels it and the count stays at 2; if not, it
    // had started at once and makes 3.
    const bool loading = player.isPlayPending();
    movra::test::await(player.stop());
    EXPECT_TRUE(keyClipLoadSettled(KeyFeedback::kDeleteAsset));
    movra::test::processPending();
    EXPECT_EQ(player.startedClips(), loading ? 2 : 3);
}

TEST(AudioAssetsAndEndActions, PathsAndLoopModes)
{
    EXPECT_EQ(AudioAssets::voice(QStringLiteral("woman"), QStringLiteral("a")), "assets/woman/a.mp3");
    EXPECT_EQ(AudioAssets::manVoice(QStringLiteral("a")), "assets/man/a.mp3");

    // Modes 1 and 3 share one action; 2 and the values outside the range, such as 0, 6 and -1, end
    // in a stop.
    const std::pair<int, PlayEndAction> cases[] = {
        {1, PlayEndAction::requestChapterChange}, {3, PlayEndAction::requestChapterChange},
        {4, PlayEndAction::replayCurrentSentence}, {5, PlayEndAction::restartFromFirst},
        {2, PlayEndAction::stop}, {0, PlayEndAction::stop}, {6, PlayEndAction::stop}, {-1, PlayEndAction::stop}};
    for (const auto &[mode, action] : cases)
        EXPECT_EQ(resolvePlayEndAction(mode), action) << mode;
}

TEST(BackgroundMusic, TheSameAssetResumesAndAStopStartsOver)
{
    auto log = std::make_shared<test::FakeMediaPlayer::Log>();
    AudioPlayerService::Options options;
    options.player = std::make_unique<test::FakeMediaPlayer>(log);
    BackgroundAudioSession music{AudioPlayerService::create(std::move(options))};
    const QString bk = QString::fromLatin1(BackgroundAudioSession::kGameMusicAsset);

    // A volume of 1.7 is above the range and must reach the player as 1.
    movra::test::await(music.playLoopingAsset(bk, 1.7));
    EXPECT_EQ(music.loadedAsset(), bk);
    EXPECT_TRUE(music.isPlaying());
    movra::test::await(music.pause());
    movra::test::await(music.playLoopingAsset(bk, 0.3));
    // The second play of the same asset after a pause resumes it, so there is still a single load.
    EXPECT_EQ(log->calls.filter(QStringLiteral("load")).size(), 1);
    EXPECT_TRUE(log->calls.contains(QStringLiteral("volume 1"))); // clamped
    EXPECT_TRUE(log->calls.contains(QStringLiteral("loop 1")));

    movra::test::await(music.stop());
    // Stopping forgets the asset, unlike pausing. That is why the next play of the same clip loads
    // again and brings the count to 2.
    EXPECT_FALSE(music.loadedAsset());
    movra::test::await(music.playLoopingAsset(bk, 0.3));
    EXPECT_EQ(log->calls.filter(QStringLiteral("load")).size(), 2);
    movra::test::await(music.dispose());
    EXPECT_FALSE(music.loadedAsset());
}

} // namespace
} // namespace movra::vanto_audio
