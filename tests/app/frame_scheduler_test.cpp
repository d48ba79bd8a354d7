#include "app/frame_scheduler.h"

#include "platform/channels/local_messenger.h"
#include "platform/engine_host/local_engine_host.h"
#include "platform/engine_host/standard_plugin_registry.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace movra::app {
namespace {

// The view's frames are told by hand: a frame's synchronisation, then its
// swap, whose signal reaches the scheduler a turn later as from the render
// thread.
class QuickFrameSchedulerTest : public ::testing::Test
{
protected:
    void sync() { emit view.beforeSynchronizing(); }
    void swap()
    {
        emit view.frameSwapped();
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    QQuickWindow view;
    platform::LocalMessenger messenger;
    platform::StandardPluginRegistry plugins{messenger, engine, view};
    platform::LocalEngineHost host{engine, view, messenger, plugins};
    QuickFrameScheduler frames{host};
};

TEST_F(QuickFrameSchedulerTest, BeforeTheFirstFrameTheHostsNoticeRunsTheCallbacks)
{
    int ran = 0;
    frames.afterNextFrame([&] { ++ran; });
    swap();
    EXPECT_EQ(ran, 0);
    host.notifyFirstFrameDrawn();
    EXPECT_EQ(ran, 1);
    swap();
    EXPECT_EQ(ran, 1);
}

TEST_F(QuickFrameSchedulerTest, AFrameAlreadySynchronisedWhenACallbackCameDoesNotRunIt)
{
    host.notifyFirstFrameDrawn();
    sync();
    QStringList ran;
    frames.afterNextFrame([&] { ran << QStringLiteral("after the next frame"); });
    // The frame on its way when the callback came.
    swap();
    EXPECT_TRUE(ran.isEmpty());
    sync();
    swap();
    EXPECT_EQ(ran, QStringList{QStringLiteral("after the next frame")});
}

TEST_F(QuickFrameSchedulerTest, FramesSynchronisedWithoutASwapHoldNoLaterFrameBack)
{
    host.notifyFirstFrameDrawn();
    // Two grabs: synchronised, drawn off screen, never swapped.
    sync();
    sync();
    int ran = 0;
    frames.afterNextFrame([&] { ++ran; });
    sync();
    swap();
    EXPECT_EQ(ran, 1);
}

TEST_F(QuickFrameSchedulerTest, ACallbackRegisteredWhileOthersRunWaitsForALaterFrame)
{
    host.notifyFirstFrameDrawn();
    QStringList ran;
    frames.afterNextFrame([&] {
        ran << QStringLiteral("first");
        frames.afterNextFrame([&] { ran << QStringLiteral("second"); });
    });
    sync();
    swap();
    EXPECT_EQ(ran, QStringList{QStringLiteral("first")});
    sync();
    swap();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

} // namespace
} // namespace movra::app
