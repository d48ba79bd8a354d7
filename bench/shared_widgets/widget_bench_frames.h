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
#include <vector>

namespace movra::bench {

inline void prepareWidgetBench(QQmlEngine &engine, QSize size)
{
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
    shared::registerSharedWidgetsQml(engine);
}

// Asks the window for a frame and waits until it is shown.
class NextShownFrame
{
public:
    explicit NextShownFrame(QQuickWindow &window) : window_(window)
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { swapped_ = true; });
    }
    void operator()()
    {
        swapped_ = false;
        window_.update();
        while (!swapped_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    QQuickWindow &window_;
    bool swapped_ = false;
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
