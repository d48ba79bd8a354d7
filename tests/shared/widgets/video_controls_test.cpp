/*
 * Drives a VideoControlsModel on an engine of scripted controllers and checks both what the
 * controls report and which calls reach the controller. Hold flags in the shared script keep a
 * seek, an opening or a disposal pending, so a test can look at the state in between before it
 * releases or fails the gate. Controller calls land in the script's log, and tests compare the
 * part written after a remembered position. The hide countdown runs on a fake clock that tests
 * advance by hand.
 */
#include "core/video/video_player_video_engine.h"
#include "platform/async/clock.h"
#include "shared/widgets/video/video_controls_model.h"
#include "tests/core/video/fake_video_controller.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::shared::test {
namespace {

using core::test::FakeVideoScript;
using Log = std::vector<std::string>;

// The controls over an engine of scripted controllers, on a fake clock.
class VideoControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = std::make_unique<core::VideoPlayerVideoEngine>(QStringLiteral("a"), true,
                                                                core::test::fakeVideoControllers(script));
        controls.setEngine(engine.get());
    }
    void TearDown() override
    {
        // The controls let go first, so the model no longer points at the engine while that is
        // being disposed.
        controls.setEngine(nullptr);
        // A test may leave this flag set; the last controller's disposal would then wait at a gate
        // that nobody releases, and the await below with it.
        script->holdDisposal = false;
        movra::test::await(engine->dispose());
    }
    // `from` is a log size taken earlier, so what opening the video logged stays out of the
    // comparison.
    Log callsSince(std::size_t from) const { return Log(script->log.begin() + long(from), script->log.end()); }

    platform::FakeClock clock;
    // Member order matters: the fake clock is in place before the engine and the controls exist,
    // and it is removed only after both are destroyed.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<FakeVideoScript> script = std::make_shared<FakeVideoScript>();
    std::unique_ptr<core::VideoPlayerVideoEngine> engine;
    VideoControlsModel controls;
};

TEST_F(VideoControlsTest, ADragWhilePlayingPausesSeeksAndPlaysAgain)
{
    ASSERT_TRUE(controls.playing());
    script->holdSeeks = true;
    const std::size_t before = script->log.size();
    controls.startSeek(65'000);
    controls.moveSeek(65'400);
    EXPECT_EQ(controls.sliderValue(), 65'400);
    // 65.4 s reads 01:05, while 65.5 s reads 01:06 in the table of the last test: the position
    // rounds to the nearest second.
    EXPECT_EQ(controls.positionText(), QStringLiteral("01:05"));
    EXPECT_FALSE(controls.fullscreenEnabled()) << "no fullscreen during a drag";
    auto seek = controls.finishSeek(65'400);
    EXPECT_TRUE(controls.seeking());
    EXPECT_FALSE(controls.interactive()) << "play is disabled while the seek runs";
    EXPECT_FALSE(controls.sliderEnabled()) << "a second drag can't start";
    EXPECT_FALSE(controls.fullscreenEnabled());
    // The log still ends at the seek: play must not be called before the gate is released.
    EXPECT_EQ(callsSince(before), (Log{"pause a", "seek 65400 a"}));
    ASSERT_EQ(script->seeks.size(), 1u);
    script->seeks.front().release();
    movra::test::await(std::move(seek));
    EXPECT_EQ(callsSince(before), (Log{"pause a", "seek 65400 a", "play a"}));
    EXPECT_FALSE(controls.seeking());
    EXPECT_FALSE(controls.dragging());
    EXPECT_TRUE(controls.interactive());
    EXPECT_TRUE(controls.fullscreenEnabled());
}

TEST_F(VideoControlsTest, ANewVideoDuringASeekNeitherResumesNorResets)
{
    script->holdSeeks = true;
    // With the old controller's disposal held, the change to "b" stays unfinished, so the new
    // video has no length yet while the checks run.
    script->holdDisposal = true;
    controls.startSeek(30'000);
    auto seek = controls.finishSeek(30'000);
    auto change = engine->setDataSource(QStringLiteral("b"));
    EXPECT_FALSE(controls.seeking()) << "the new video's first state dropped the seek";
    EXPECT_FALSE(controls.dragging());
    controls.startSeek(2'000); // a drag on the new video
    const std::size_t before = script->log.size();
    // The seek of "a" ends only now, after the drag on "b" has begun, so its clean-up could
    // wrongly end that drag or start playback.
    script->seeks.front().release();
    movra::test::await(std::move(seek));
    EXPECT_TRUE(controls.dragging()) << "the late seek leaves the newer drag alone";
    EXPECT_EQ(controls.sliderValue(), 0) << "clamped while the new length is unknown";
    EXPECT_EQ(callsSince(before), Log{}) << "no play after the late seek";
    script->disposals.front().release();
    movra::test::await(std::move(change));
}

TEST_F(VideoControlsTest, AFailedSeekStillEndsTheSeek)
{
    script->holdSeeks = true;
    controls.startSeek(10'000);
    auto seek = controls.finishSeek(10'000);
    // The failure comes out of the awaited task, yet the seek and drag flags must be cleared on
    // that path too, or the slider would stay disabled.
    script->seeks.front().fail("seek failed");
    EXPECT_THROW(movra::test::await(std::move(seek)), std::runtime_error);
    EXPECT_FALSE(controls.seeking());
    EXPECT_FALSE(controls.dragging());
}

TEST_F(VideoControlsTest, HidesThreeSecondsAfterSteadyPlaybackUnlessHeld)
{
    ASSERT_TRUE(controls.shown());
    // 2'999 ms and then 1 ms more: the controls go at exactly 3'000 ms.
    clock.advance(platform::Millis(2'999));
    EXPECT_TRUE(controls.shown());
    clock.advance(platform::Millis(1));
    EXPECT_FALSE(controls.shown());

    controls.toggleVisibility();
    controls.barPressed();
    clock.advance(platform::Millis(10'000));
    EXPECT_TRUE(controls.shown()) << "a pointer held on the bar keeps them";
    controls.barReleased();
    clock.advance(platform::Millis(2'999));
    EXPECT_TRUE(controls.shown()) << "the release starts the 3 s again";
    clock.advance(platform::Millis(1));
    EXPECT_FALSE(controls.shown());

    controls.toggleVisibility();
    // The toggle above showed the controls during playback, so a countdown was due; the pause has
    // to stop it.
    movra::test::await(engine->pause());
    clock.advance(platform::Millis(10'000));
    EXPECT_TRUE(controls.shown()) << "paused, they stay";
    EXPECT_FALSE(controls.hideTimerRunning());
}

TEST(VideoControlsValues, ZeroLengthKeepsTheSliderInactive)
{
    struct Case
    {
        const char *name;
        core::VideoPlaybackState state;
        bool sliderEnabled;
        double maximum;
        const char *position;
        const char *length;
    };
    core::VideoPlaybackState notOpen;
    core::VideoPlaybackState openNoLength;
    openNoLength.isInitialized = true;
    core::VideoPlaybackState open = openNoLength;
    // 3'725.6 s is 1 h, 2 min and 5.6 s. The length drops the fraction and reads 01:02:05, unlike
    // the position, which rounds 65.5 s up to 01:06.
    open.duration = platform::Millis(3'725'600);
    open.position = platform::Millis(65'500);
    const Case cases[] = {
        {"not open", notOpen, false, 1, "00:00", "00:00"},
        {"open, no length", openNoLength, false, 1, "00:00", "00:00"},
        {"an hour long", open, true, 3'725'600, "01:06", "01:02:05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<FakeVideoScript>();
        // The opening is held so that the value reported below is the one the controls show.
        script->holdOpening = true;
        std::vector<QPointer<core::test::FakeVideoController>> made;
        core::VideoPlayerVideoEngine engine(QStringLiteral("a"), false, core::test::fakeVideoControllers(script, &made));
        VideoControlsModel controls;
        controls.setEngine(&engine);
        core::VideoControllerValue value;
        value.isInitialized = c.state.isInitialized;
        value.duration = c.state.duration;
        value.position = c.state.position;
        made.front()->report(value);
        EXPECT_EQ(controls.sliderEnabled(), c.sliderEnabled);
        EXPECT_EQ(controls.sliderMaximum(), c.maximum);
        EXPECT_EQ(controls.positionText().toStdString(), c.position);
        EXPECT_EQ(controls.lengthText().toStdString(), c.length);
        movra::test::await(engine.dispose());
    }
}

} // namespace
} // namespace movra::shared::test
