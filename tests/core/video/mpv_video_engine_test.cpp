/*
 * Runs the video engine with real libmpv against sample files served by an in-process server.
 * Playback moves on its own clock, so each test issues a command and then polls the engine's state
 * until a condition holds, rather than expecting it at once. Together the tests cover normal
 * playback to the end, recovery after a failed load and refusal of disallowed addresses. Engines
 * are disposed before the fixture stops the server.
 */
#include "core/video/video_engine_builder.h"
#include "core/video/video_player_video_engine.h"
#include "tests/core/video/stand_in_videos.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::core::test {
namespace {

// libmpv playing the sample videos from the stand-in, without a window
// (no frames are drawn, the clock and the events are real).
class MpvVideoEngineTest : public ::testing::Test
{
protected:
    // An empty factory replaces one that another test may have set, so these tests do not end up
    // with fake controllers.
    void SetUp() override { setVideoControllerFactory({}); }

    static bool waitFor(VideoEngine &engine, const std::function<bool(const VideoPlaybackState &)> &what)
    {
        // Gives up at the limit and returns false, so a stalled player fails an assertion instead
        // of hanging the test run.
        return movra::test::runUntil([&] { return what(engine.playbackState()); }, 20'000);
    }

    StandInVideos videos;
};

TEST_F(MpvVideoEngineTest, OpensSeeksAndCompletes)
{
    auto engine = defaultVideoEngineBuilder(videos.url("landscape.mp4"), false);
    ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.isInitialized && s.duration.count() > 0; }));
    // Container durations are rarely exact, so anything from 9,900 to 10,100 ms is accepted.
    EXPECT_NEAR(double(engine->playbackState().duration.count()), 10'000, 100);
    EXPECT_FALSE(engine->playbackState().isPlaying) << "opened without auto-play";
    movra::test::await(engine->seekTo(platform::Millis(8'500)));
    // A seek may land on a nearby frame, so 8,000 is enough after asking for 8,500. Starting this
    // late leaves about a second and a half to play before completion.
    ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.position.count() >= 8'000; }));
    movra::test::await(engine->play());
    ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.isCompleted; }));
    EXPECT_FALSE(engine->playbackState().isPlaying);
    EXPECT_FALSE(engine->playbackState().hasError);
    EXPECT_GT(engine->playbackState().buffered.count(), 0);
    movra::test::await(engine->dispose());
}

TEST_F(MpvVideoEngineTest, AMissingAddressIsAnErrorAndARetryPlaysOnceItServes)
{
    auto missing = defaultVideoEngineBuilder(videos.url("missing.mp4"), true);
    // The failure arrives as state: building the engine does not throw, even for an address that
    // answers with an error.
    ASSERT_TRUE(waitFor(*missing, [](const auto &s) { return s.hasError; }));
    EXPECT_FALSE(missing->playbackState().isInitialized);
    movra::test::await(missing->dispose());

    videos.refuse("portrait.mp4", 404);
    auto engine = defaultVideoEngineBuilder(videos.url("portrait.mp4"), true);
    ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.hasError; }));
    videos.serveAgain();
    // Setting the same address again is the retry, so the engine must not skip it as unchanged.
    // The server has to answer normally before this call.
    movra::test::await(engine->setDataSource(videos.url("portrait.mp4")));
    // A position above zero shows that the clock is really running, not just that play was
    // requested.
    ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.isPlaying && s.position.count() > 0; }));
    EXPECT_FALSE(engine->playbackState().hasError);
    movra::test::await(engine->setPlaybackSpeed(1.5));
    EXPECT_TRUE(engine->playbackState().isPlaying);
    movra::test::await(engine->dispose());
}

TEST_F(MpvVideoEngineTest, AnAddressOutsideTheRuleIsNeverOpened)
{
    // The ftp address points at loopback, which the fixture allows for http, so it shows that the
    // host does not excuse the scheme.
    for (const char *address : {"file:///etc/hostname", "ftp://127.0.0.1/a.mp4"}) {
        SCOPED_TRACE(address);
        auto engine = defaultVideoEngineBuilder(QString::fromLatin1(address), true);
        ASSERT_TRUE(waitFor(*engine, [](const auto &s) { return s.hasError; }));
        EXPECT_FALSE(engine->playbackState().isInitialized);
        movra::test::await(engine->dispose());
    }
}

} // namespace
} // namespace movra::core::test
