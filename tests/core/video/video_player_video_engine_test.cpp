/*
 * Tests the engine's own logic against scripted controllers: what it queues before a video is
 * open, how it swaps sources and what it does after disposal. The usual pattern is to hold a step,
 * issue commands, release the step and compare the shared log with the exact expected calls. Most
 * checks follow a release directly, so they rely on the waiting coroutine resuming inside that
 * call. The frame item and the conversion from controller value to playback state are covered as
 * well.
 */
#include "core/video/video_frames.h"
#include "core/video/video_player_video_engine.h"
#include "tests/core/video/fake_video_controller.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::core::test {
namespace {

using Log = std::vector<std::string>;

class VideoEngineTest : public ::testing::Test
{
protected:
    // Engines made in one test share the script and the list, so calls of several controllers
    // appear in one ordered log.
    std::unique_ptr<VideoPlayerVideoEngine> makeEngine(const char *address, bool autoPlay)
    {
        return std::make_unique<VideoPlayerVideoEngine>(QString::fromLatin1(address), autoPlay,
                                                        fakeVideoControllers(script, &made));
    }
    // The calls after the first `from` entries.
    Log callsFrom(std::size_t from) const { return Log(script->log.begin() + long(from), script->log.end()); }

    std::shared_ptr<FakeVideoScript> script = std::make_shared<FakeVideoScript>();
    // In creation order, one entry per address the engine was given; an entry turns null when its
    // controller is deleted.
    std::vector<QPointer<FakeVideoController>> made;
};

// One row: the commands issued while the opening is held, then the calls expected once it is
// released, without the leading "init".
struct EarlyCommandsCase
{
    const char *name;
    bool autoPlay;
    std::function<void(VideoEngine &)> before;
    Log afterOpening;
    bool playing;
};

TEST_F(VideoEngineTest, CommandsBeforeTheVideoIsReadyRunInOrderOnceItIs)
{
    // Early commands are kept as wishes, not as a queue. The first row asks for seek, speed and
    // play, yet the player gets speed, seek, play; a second seek replaces the first, and a pause
    // cancels auto-play. The speed is sent even if nobody set one.
    const std::vector<EarlyCommandsCase> cases{
        {"seek, speed and play", false,
         [](VideoEngine &e) {
             e.seekTo(platform::Millis(30'000));
             e.setPlaybackSpeed(1.5);
             e.play();
         },
         {"speed 1.5 a", "seek 30000 a", "play a"}, true},
        {"pause on an auto-play engine", true, [](VideoEngine &e) { e.pause(); }, {"speed 1 a"}, false},
        {"two seeks keep the second", true,
         [](VideoEngine &e) {
             e.seekTo(platform::Millis(10'000));
             e.seekTo(platform::Millis(20'000));
         },
         {"speed 1 a", "seek 20000 a", "play a"}, true},
        {"nothing asked without auto-play", false, [](VideoEngine &) {}, {"speed 1 a"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script->log.clear();
        // Steps of the previous row would otherwise remain, and the size check and front() below
        // would find the wrong one.
        script->openings.clear();
        script->holdOpening = true;
        auto engine = makeEngine("a", c.autoPlay);
        c.before(*engine);
        EXPECT_EQ(script->log, Log{"init a"}) << "nothing reaches the player before it is open";
        ASSERT_EQ(script->openings.size(), 1u);
        script->openings.front().release();
        EXPECT_EQ(callsFrom(1), c.afterOpening);
        EXPECT_TRUE(engine->playbackState().isInitialized);
        EXPECT_EQ(engine->playbackState().isPlaying, c.playing);
        // The speed always comes first, so a seek can only be at index 1; the size check keeps
        // rows with a single call from reading past the end.
        if (c.afterOpening.size() > 1 && c.afterOpening[1].starts_with("seek")) {
            EXPECT_GT(engine->playbackState().position.count(), 0);
        }
        movra::test::await(engine->dispose());
    }
}

TEST_F(VideoEngineTest, SpeedChangeResumesOnlyAnAutoPlayEngine)
{
    struct Case
    {
        bool autoPlay;
        bool resumes;
    };
    // Both rows pause explicitly before the change. The auto-play engine plays again all the same,
    // while the other one stays paused.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.autoPlay ? "auto-play" : "no auto-play");
        script->log.clear();
        auto engine = makeEngine("a", c.autoPlay);
        movra::test::await(engine->play());
        movra::test::await(engine->pause());
        // Taken after play and pause, so only the calls caused by the speed change are compared.
        const std::size_t before = script->log.size();
        movra::test::await(engine->setPlaybackSpeed(1.25));
        Log expected{"speed 1.25 a"};
        if (c.resumes)
            expected.push_back("play a");
        EXPECT_EQ(callsFrom(before), expected);
        EXPECT_EQ(engine->playbackState().isPlaying, c.resumes);
        movra::test::await(engine->dispose());
    }
}

TEST_F(VideoEngineTest, QuickSourceChangesOpenOnlyTheLastAddress)
{
    auto engine = makeEngine("a", true);
    // Nothing is held yet, so the opening has already completed inside the constructor.
    ASSERT_TRUE(engine->playbackState().isPlaying);
    // Set only now, so that both source changes overlap while the old controllers are still being
    // disposed.
    script->holdDisposal = true;
    script->log.clear();
    engine->seekTo(platform::Millis(5'000));
    auto first = engine->setDataSource(QStringLiteral("b"));
    EXPECT_FALSE(engine->playbackState().isInitialized) << "the new controller's state shows at once";
    // Issued while the first change is still waiting, which makes "b" outdated before it was ever
    // opened.
    auto second = engine->setDataSource(QStringLiteral("c"));
    for (HeldStep &step : script->disposals)
        step.release();
    movra::test::await(std::move(first));
    movra::test::await(std::move(second));
    // "b" is disposed without an "init", and the seek meant for "a" is not repeated on "c".
    // Auto-play carries over, so "c" starts by itself.
    EXPECT_EQ(script->log, (Log{"seek 5000 a", "dispose a", "dispose b", "init c", "speed 1 c", "play c"}));
    EXPECT_TRUE(engine->playbackState().isPlaying);
    // The skipped "b" had a controller too, so the current one is the third.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(engine->frameSource(), made[2].data());
    // Otherwise the final dispose would wait on a new held step that nobody releases.
    script->holdDisposal = false;
    movra::test::await(engine->dispose());
}

TEST_F(VideoEngineTest, TheFramesAreMadeWhileTheVideoOpens)
{
    script->holdOpening = true;
    auto engine = makeEngine("a", true);
    VideoFrames frames;
    frames.setEngine(engine.get());
    // A guarded pointer, so the later check can tell a deleted item from one that is merely no
    // longer shown.
    QPointer<QQuickItem> first = frames.frameItem();
    ASSERT_NE(first, nullptr) << "set up before the video is ready";
    EXPECT_EQ(first->parentItem(), &frames);
    script->openings.front().release();
    // Lets queued events run, so a replacement of the item that came late would be noticed here.
    movra::test::processPending();
    EXPECT_EQ(frames.frameItem(), first.data()) << "the same item once ready";

    engine->setDataSource(QStringLiteral("b"));
    // Item and controller deletions may be deferred to the event loop, so the old item can be
    // checked only after it has run.
    movra::test::processPending();
    EXPECT_EQ(first, nullptr) << "the old video's frames are gone";
    ASSERT_NE(frames.frameItem(), nullptr) << "the new video's, while it opens";
    script->holdOpening = false;
    for (HeldStep &step : script->openings)
        step.release();
    // The view is detached before the engine is disposed, and must drop its item at once.
    frames.setEngine(nullptr);
    EXPECT_EQ(frames.frameItem(), nullptr);
    movra::test::await(engine->dispose());
    EXPECT_EQ(engine->frameSource(), nullptr);
}

TEST_F(VideoEngineTest, SourceChangeDropsTheEarlierWishesOfTheOldVideo)
{
    script->holdOpening = true;
    auto engine = makeEngine("a", false);
    engine->play();
    engine->seekTo(platform::Millis(7'000));
    // Only the opening of "a" stays held; "b" opens straight away, so the awaited change can
    // finish.
    script->holdOpening = false;
    movra::test::await(engine->setDataSource(QStringLiteral("b")));
    // The opening of "a" is let go after its controller was replaced. It must not bring back the
    // old wishes, so the log holds no play or seek for either video.
    script->openings.front().release();
    EXPECT_EQ(script->log, (Log{"init a", "dispose a", "init b", "speed 1 b"}));
    EXPECT_FALSE(engine->playbackState().isPlaying);
    movra::test::await(engine->dispose());
}

TEST_F(VideoEngineTest, DisposeActsOnceAndLeavesThePlayerAlone)
{
    auto engine = makeEngine("a", true);
    movra::test::await(engine->dispose());
    movra::test::await(engine->dispose());
    // Measured after the second dispose, so none of the five commands below may add an entry, not
    // even an "init b".
    const std::size_t before = script->log.size();
    movra::test::await(engine->play());
    movra::test::await(engine->pause());
    movra::test::await(engine->seekTo(platform::Millis(1'000)));
    movra::test::await(engine->setPlaybackSpeed(0.5));
    movra::test::await(engine->setDataSource(QStringLiteral("b")));
    EXPECT_EQ(std::count(script->log.begin(), script->log.end(), "dispose a"), 1);
    EXPECT_EQ(script->log.size(), before);
    // The stored speed is the one effect left after disposal; it never reaches the player, as the
    // unchanged log shows.
    EXPECT_EQ(engine->playbackSpeed(), 0.5) << "the speed is still stored";
    EXPECT_EQ(engine->frameSource(), nullptr);
}

TEST_F(VideoEngineTest, AFailedOpeningIsNotRethrownAndTheErrorReachesTheState)
{
    script->holdOpening = true;
    auto engine = makeEngine("a", true);
    int changes = 0;
    QObject::connect(engine.get(), &VideoEngine::playbackStateChanged, [&] { ++changes; });
    VideoControllerValue failed;
    failed.errorDescription = QStringLiteral("HTTP 404");
    // The player reports the error before its opening fails, so the state already carries it when
    // the exception arrives.
    made.front()->report(failed);
    // The exception has to end inside the engine: the test would fail if it surfaced, and it must
    // not signal a second change, hence the single one counted below.
    script->openings.front().fail("loading failed");
    EXPECT_TRUE(engine->playbackState().hasError);
    EXPECT_FALSE(engine->playbackState().isInitialized);
    EXPECT_EQ(changes, 1);
    // No speed or play call follows, even with auto-play, because the queued wishes apply only
    // after a successful opening.
    EXPECT_EQ(script->log, Log{"init a"});
    movra::test::await(engine->dispose());
}

TEST(VideoPlaybackStateOf, BufferedIsTheFurthestRangeEnd)
{
    struct Case
    {
        std::vector<qint64> ends;
        qint64 buffered;
    };
    // The same two ends in either order give 25,000, so the largest counts and not the last; with
    // no ranges the result is 0.
    for (const Case &c : {Case{{10'000, 25'000}, 25'000}, Case{{25'000, 10'000}, 25'000}, Case{{}, 0}}) {
        VideoControllerValue value;
        for (const qint64 end : c.ends)
            value.bufferedEnds.emplace_back(end);
        EXPECT_EQ(videoPlaybackStateOf(value).buffered.count(), c.buffered);
    }
}

} // namespace
} // namespace movra::core::test
