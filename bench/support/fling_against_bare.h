#pragma once

// A page's list and a bare one flung side by side in one run: each in a
// window of its own, both scrolled top to bottom in steps of a fast fling
// (90 px, up to the bottom, then back to the top), one step each in turns, every
// step timed until the swap of the first frame synchronised after it
// (FrameClock). The report holds both sides' median and 95th percentile
// and the ratios of the page's to the bare one's.
// Run under a display (Xvfb on other cores than the benchmark).

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/frame_times.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace movra::bench {

// The item to scroll inside a side's root; the root itself when it is one.
using FlickableOf = std::function<QQuickItem *(QQuickItem *root)>;

class FlingSide
{
public:
    FlingSide(QQmlEngine &engine, const QByteArray &qml, QSize size, QPoint at, const FlickableOf &flickableOf = {},
              const QVariantMap &properties = {})
    {
        window_.resize(size);
        window_.setPosition(at);
        window_.show();
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root_.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!root_) {
            error_ = component.errorString().toStdString();
            return;
        }
        root_->setParentItem(window_.contentItem());
        root_->setSize(window_.size());
        clock_ = std::make_unique<FrameClock>(window_);
        clock_->untilNextFrame();
        flickable_ = flickableOf ? flickableOf(root_.get()) : root_.get();
        if (!flickable_)
            error_ = "no flickable in the side's root";
        else if (bottom() <= 0)
            error_ = "the side's content fits its window";
    }

    const std::string &error() const { return error_; }
    QQuickItem *root() const { return root_.get(); }
    QQuickItem *flickable() const { return flickable_; }
    QQuickWindow &window() { return window_; }
    const std::vector<double> &frames() const { return frames_; }

    // The last contentY with the content's end (with its bottom margin, a
    // load-more footer's room) at the view's bottom (a ListView's originY
    // moves as its rows are built).
    double bottom() const
    {
        return flickable_->property("originY").toDouble() + flickable_->property("contentHeight").toDouble() +
               flickable_->property("bottomMargin").toDouble() - flickable_->height();
    }

    // One step until its frame.
    void step(double by = 90)
    {
        const double top = flickable_->property("originY").toDouble();
        // A fling ends at the end (where a page may arrive), the next one
        // starts at the top.
        const double end = bottom();
        y_ = y_ < top || y_ >= end ? top : std::min(y_ + by, end);
        clock_->start();
        flickable_->setProperty("contentY", y_);
        frames_.push_back(clock_->untilNextFrame());
    }

private:
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    std::unique_ptr<FrameClock> clock_;
    QQuickItem *flickable_ = nullptr;
    std::string error_;
    double y_ = 0;
    std::vector<double> frames_;
};

inline void reportFlingAgainstBare(benchmark::State &state, const FlingSide &page, const FlingSide &bare)
{
    reportFramesAgainstBare(state, page.frames(), bare.frames());
}

// Both sides in turns, one step each per iteration; skips with the first
// side's error.
inline void runFlingAgainstBare(benchmark::State &state, FlingSide &page, FlingSide &bare, double by = 90)
{
    for (const FlingSide *side : {&page, &bare}) {
        if (!side->error().empty()) {
            state.SkipWithError(side->error().c_str());
            return;
        }
    }
    for (auto _ : state) {
        page.step(by);
        bare.step(by);
    }
    reportFlingAgainstBare(state, page, bare);
}

} // namespace movra::bench
