/*
 * Emits a window's frame signals by hand, without rendering, and checks when the relay's callback
 * runs: on the relay's own thread, when events are processed, and no longer once the relay is
 * destroyed.
 */
#include "platform/engine_host/frame_relay.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace movra::platform {
namespace {

// A swap announced on another thread (as the render thread does) reaches
// the relay's thread ahead of the work queued there before it.
TEST(FrameRelayTest, ASwapFromAnotherThreadRunsOnTheRelaysThreadBeforeEarlierQueuedWork)
{
    QQuickWindow view;
    QObject context;
    QStringList ran;
    QThread *ranOn = nullptr;
    FrameRelay relay(view, [&] {
        ran << QStringLiteral("swap");
        ranOn = QThread::currentThread();
    });
    QMetaObject::invokeMethod(&context, [&] { ran << QStringLiteral("queued"); }, Qt::QueuedConnection);
    std::thread render([&] { emit view.frameSwapped(); });
    // After the join both items are pending and the swap was announced last, so the order checked
    // below comes from its precedence, not from thread timing.
    render.join();
    EXPECT_TRUE(ran.isEmpty());

    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("swap"), QStringLiteral("queued")}));
    EXPECT_EQ(ranOn, QThread::currentThread());
}

TEST(FrameRelayTest, EachSwapRunsOnceAndNoneAfterTheRelayWent)
{
    QQuickWindow view;
    int swaps = 0;
    {
        FrameRelay relay(view, [&] { ++swaps; });
        emit view.frameSwapped();
        emit view.frameSwapped();
        // Two swaps wait for this one turn and both are counted, so pending swaps are not merged.
        QCoreApplication::processEvents();
        EXPECT_EQ(swaps, 2);
        // Posted, then the relay goes before its turn.
        emit view.frameSwapped();
    }
    emit view.frameSwapped();
    QCoreApplication::processEvents();
    EXPECT_EQ(swaps, 2);
}

TEST(FrameRelayTest, ASynchronisationRelayRunsForSynchronisedFramesOnly)
{
    QQuickWindow view;
    int synchronised = 0;
    FrameRelay relay(view, [&] { ++synchronised; }, nullptr, FrameRelay::Step::Synchronised);
    // Both signals are emitted on purpose: a relay that reacted to swaps as well would count 2.
    std::thread render([&] {
        emit view.afterSynchronizing();
        emit view.frameSwapped();
    });
    render.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(synchronised, 1);
}

} // namespace
} // namespace movra::platform
