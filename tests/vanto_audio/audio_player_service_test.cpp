/*
 * Drives the player service through a fake player and a fake clock, checking that each request
 * settles its two results, start and finished, with the right values. A test starts a request,
 * watches both results, then moves the player by hand: it releases a held load, finishes the file,
 * emits an error or advances time. The shared risk is a late event of an older request, which must
 * neither play nor end the newer one.
 */
#include "vanto_audio/src/audio/audio_player_service.h"

#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_media_player.h"

#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using test::FakeMediaPlayer;
using test::Seen;
using test::seeFuture;
using test::seeSlot;

AudioRequest assetRequest(const char *name, bool loop = false)
{
    AudioRequest request{AssetAudioSource{QString::fromLatin1(name)}, AudioPurpose::feedback};
    request.loop = loop;
    return request;
}

class AudioPlayerServiceTest : public ::testing::Test
{
protected:
    AudioPlayerServiceTest()
    {
        auto owned = std::make_unique<FakeMediaPlayer>();
        // The service takes ownership of the fake, so the raw pointer is taken before the move and
        // is valid only while the service keeps that player.
        player = owned.get();
        AudioPlayerService::Options options;
        options.player = std::move(owned);
        service = AudioPlayerService::create(std::move(options));
    }

    struct Watched
    {
        Seen<AudioStartResult> start;
        Seen<PlayResult> finished;
    };
    void watch(const AudioPlaybackHandle &handle, Watched &w)
    {
        seeSlot(handle.startResult, w.start);
        seeFuture(handle.finished, w.finished);
    }

    // Members are built in order and destroyed in reverse, so the fake clock is installed before
    // the constructor makes the service and is still there when the service goes.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    FakeMediaPlayer *player = nullptr;
    AudioPlayerService::Ptr service;
};

TEST_F(AudioPlayerServiceTest, SecondStartWhileTheFirstLoadsRetiresItBeforePlay)
{
    player->holdLoads = true;
    Watched first;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), first);
    EXPECT_FALSE(first.start.done);

    // Only loads begun after this line go through; the first one stays held, so both requests
    // overlap.
    player->holdLoads = false;
    Watched second;
    watch(service->start(assetRequest("assets/mp3/b.mp3")), second);
    EXPECT_EQ(second.start.value, AudioStartResult::started);
    EXPECT_EQ(first.finished.value, PlayResult::interrupted);
    EXPECT_EQ(first.start.value, AudioStartResult::interrupted);

    player->releaseLoad(); // the first load ends late: its check fails
    EXPECT_EQ(player->log()->calls.count(QStringLiteral("play")), 1);
    EXPECT_EQ(player->log()->calls.filter(QStringLiteral("load")).size(), 2);

    player->finish();
    EXPECT_EQ(second.finished.value, PlayResult::completed);
}

TEST_F(AudioPlayerServiceTest, SecondStartWhilePlayingKeepsTheFirstStarted)
{
    Watched first;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), first);
    EXPECT_EQ(first.start.value, AudioStartResult::started);
    Watched second;
    watch(service->start(assetRequest("assets/mp3/b.mp3")), second);
    EXPECT_EQ(first.finished.value, PlayResult::interrupted);
    // The start result settles once: the interruption reaches finished but does not rewrite a
    // start that already succeeded.
    EXPECT_EQ(first.start.value, AudioStartResult::started);
}

TEST_F(AudioPlayerServiceTest, StopWhileLoadingNeverPlays)
{
    player->holdLoads = true;
    Watched first;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), first);
    // The stop settles both results while the load is still held, so the release that follows
    // finds a retired request and must not reach play.
    service->stop();
    player->releaseLoad();
    EXPECT_EQ(first.finished.value, PlayResult::interrupted);
    EXPECT_EQ(first.start.value, AudioStartResult::interrupted);
    EXPECT_FALSE(player->log()->calls.contains(QStringLiteral("play")));
}

TEST_F(AudioPlayerServiceTest, ALoadOfTwentyFiveSecondsFailsAtTwentyAndNeverPlays)
{
    player->loadDelay = 25s;
    Watched w;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), w);
    // The limit is 20 s: at 19,999 ms the request is open, 1 ms later it fails, and 5 s more
    // brings the clock to the 25 s at which the load itself ends.
    clock.advance(19'999ms);
    EXPECT_FALSE(w.finished.done);
    clock.advance(1ms);
    EXPECT_EQ(w.finished.value, PlayResult::failed);
    EXPECT_EQ(w.start.value, AudioStartResult::failed);
    clock.advance(5s); // the load ends late
    EXPECT_FALSE(player->log()->calls.contains(QStringLiteral("play")));
    // Neither the limit nor the delayed load may leave a timer behind.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(AudioPlayerServiceTest, ReplayedAndLoadingStatesDoNotEndTheNewStart)
{
    Watched first;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), first);
    player->finish();
    ASSERT_EQ(first.finished.value, PlayResult::completed);

    player->holdLoads = true;
    Watched second;
    watch(service->start(assetRequest("assets/mp3/b.mp3")), second);
    player->finish(); // a late completed while loading: not started yet
    player->releaseLoad();
    // The early completed was dropped and not remembered, so the released load starts normally and
    // stays open.
    EXPECT_FALSE(second.finished.done);
    EXPECT_EQ(second.start.value, AudioStartResult::started);
    player->emitError(QStringLiteral("late")); // current: fails it
    EXPECT_EQ(second.finished.value, PlayResult::failed);
    player->emitError(QStringLiteral("after the end")); // changes nothing
    EXPECT_EQ(second.finished.value, PlayResult::failed);
}

TEST_F(AudioPlayerServiceTest, LoopingAssetStaysOpenUntilStop)
{
    Watched w;
    watch(service->start(assetRequest("assets/mp3/game/bk.mp3", true)), w);
    EXPECT_EQ(w.start.value, AudioStartResult::started);
    EXPECT_TRUE(player->log()->calls.contains(QStringLiteral("loop 1")));
    // A looping request has no natural end; finished stays open until a stop settles it as
    // interrupted.
    EXPECT_FALSE(w.finished.done);
    service->stop();
    EXPECT_EQ(w.finished.value, PlayResult::interrupted);
}

TEST_F(AudioPlayerServiceTest, FailingLoadFailsBothStagesAndVolumeIsClamped)
{
    player->failLoad = QStringLiteral("unsupported format");
    Watched w;
    watch(service->start(assetRequest("assets/mp3/a.mp3")), w);
    EXPECT_EQ(w.finished.value, PlayResult::failed);
    EXPECT_EQ(w.start.value, AudioStartResult::failed);

    // Values outside 0 to 1 are clamped before the player sees them: 1.7 arrives as 1 and -0.2 as
    // 0.
    service->setVolume(1.7);
    service->setVolume(-0.2);
    EXPECT_TRUE(player->log()->calls.contains(QStringLiteral("volume 1")));
    EXPECT_TRUE(player->log()->calls.contains(QStringLiteral("volume 0")));
}

} // namespace
} // namespace movra::vanto_audio
