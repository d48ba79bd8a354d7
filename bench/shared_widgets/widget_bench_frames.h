#pragma once

// What the view kit's frame benchmarks share: the window layout and the QML
// module set up for a window size, a wait for the next shown frame, and the
// median and 95th percentile of the measured frame times as counters, and
// a list scrolled in fling steps.

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "shared/widgets/shared_widgets_qml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace movra::bench {

inline void prepareWidgetBench(QQmlEngine &engine, QSize size)
{
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
    shared::registerSharedWidgetsQml(engine);
}

// The swap of the first frame synchronised after a call: a frame that was
// already synchronised before (its swap signal may still be on its way)
// does not count. Times run from start().
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow &window) : window_(window)
    {
        clock_.start();
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [this] {
                if (armed_.load())
                    synced_.store(true);
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                qint64 none = -1;
                if (synced_.load())
                    swapNs_.compare_exchange_strong(none, clock_.nsecsElapsed());
            },
            Qt::DirectConnection);
        // Wakes the waiting event loop (queued from the render thread).
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [] {});
    }
    void start() { startNs_ = clock_.nsecsElapsed(); }
    // Asks for a frame and waits for its swap; the milliseconds from start().
    double untilNextFrame()
    {
        swapNs_.store(-1);
        synced_.store(false);
        armed_.store(true);
        window_.update();
        while (swapNs_.load() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        armed_.store(false);
        return double(swapNs_.load() - startNs_) / 1e6;
    }

private:
    QQuickWindow &window_;
    QElapsedTimer clock_;
    qint64 startNs_ = 0;
    std::atomic<bool> armed_{false};
    std::atomic<bool> synced_{false};
    std::atomic<qint64> swapNs_{-1};
};

// Asks the window for a frame and waits until it is shown.
class NextShownFrame
{
public:
    explicit NextShownFrame(QQuickWindow &window) : clock_(window) {}
    void operator()() { clock_.untilNextFrame(); }

private:
    FrameClock clock_;
};

inline void reportFrameTimes(benchmark::State &state, std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    if (frames.empty())
        return;
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
}

// Scrolls `list` top to bottom in steps of a fast fling, then from the top
// again, one step per iteration, and reports the frame times.
inline void reportFlingFrameTimes(benchmark::State &state, QQuickItem &list, NextShownFrame &nextFrame)
{
    std::vector<double> frames;
    double y = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const double bottom = list.property("originY").toDouble() + list.property("contentHeight").toDouble()
                              - list.height();
        y = y + 90 > bottom ? 0 : y + 90;
        timer.start();
        list.setProperty("contentY", y);
        nextFrame();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    reportFrameTimes(state, std::move(frames));
}

} // namespace movra::bench
