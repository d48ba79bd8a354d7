#include "app/render_warmup.h"

#include "platform/async/clock.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace movra::app {
namespace {

qsizetype itemsIn(const QQuickWindow &window) { return window.contentItem()->childItems().size(); }

TEST(RenderWarmupTest, AViewThatDrawsNoFramesGoesOnAtOnceAndDropsItsPreparedSamples)
{
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "not prepared");
        test::QuickScene scene;
        const qsizetype before = itemsIn(scene.window);
        RenderWarmup warmup(scene.engine, scene.window);
        if (prepared) {
            warmup.prepare();
            ASSERT_EQ(itemsIn(scene.window), before + 1);
            EXPECT_FALSE(scene.window.contentItem()->childItems().last()->isVisible());
        }
        int ran = 0;
        warmup.run([&] { ++ran; });
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(itemsIn(scene.window), before);
    }
}

TEST(RenderWarmupTest, TheSamplesMadeBeforeTheFirstFrameShowOutsideTheWindowForOneFrameAndTheStartGoesOnOnce)
{
    test::QuickScene scene;
    scene.resize({1280, 720});
    const qsizetype before = itemsIn(scene.window);
    RenderWarmup warmup(scene.engine, scene.window);
    warmup.prepare();
    ASSERT_EQ(itemsIn(scene.window), before + 1);
    QQuickItem *samples = scene.window.contentItem()->childItems().last();
    EXPECT_FALSE(samples->isVisible());
    scene.window.show();
    ASSERT_TRUE(scene.waitForFrame());
    int ran = 0;
    warmup.run([&] { ++ran; });

    ASSERT_EQ(itemsIn(scene.window), before + 1);
    EXPECT_TRUE(samples->isVisible());
    EXPECT_GT(samples->childItems().size(), 1);
    EXPECT_LE(samples->mapRectToScene(samples->childrenRect()).right(), 0);
    EXPECT_EQ(ran, 0);

    ASSERT_TRUE(test::runUntil([&] { return ran > 0; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(itemsIn(scene.window), before);
    // A second start does not draw them again.
    warmup.run([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(itemsIn(scene.window), before);
}

TEST(RenderWarmupTest, AFrameThatNeverComesHoldsTheStartNoLongerThanTheLongestWait)
{
    test::QuickScene scene;
    scene.window.show();
    ASSERT_TRUE(scene.waitForFrame());
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    RenderWarmup warmup(scene.engine, scene.window);
    int ran = 0;
    // No event is handled, so the frame cannot come.
    warmup.run([&] { ++ran; });
    clock.advance(RenderWarmup::kLongestWait - platform::Millis(1));
    EXPECT_EQ(ran, 0);
    clock.advance(platform::Millis(1));
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(scene.waitForFrame()); // the frame it gave up on comes late
    EXPECT_EQ(ran, 1);
}

} // namespace
} // namespace movra::app
