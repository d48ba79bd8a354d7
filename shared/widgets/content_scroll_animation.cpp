/*
 * Animates a flickable's contentY by re-arming a one-shot clock timer until the time is up.
 * start() ends a previous run, records the starting point and arms the timer; step() sets the
 * position and either arms it again or calls finish(), which reports to the callback. A nonzero
 * timer_ marks a run in progress.
 */
#include "shared/widgets/content_scroll_animation.h"

#include <QObject>
#include <QPointF>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace movra::shared {

ContentScrollAnimation::ContentScrollAnimation() : curve_(QEasingCurve::BezierSpline)
{
    curve_.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
}

ContentScrollAnimation::ContentScrollAnimation(QEasingCurve curve) : curve_(std::move(curve)) {}

ContentScrollAnimation::~ContentScrollAnimation()
{
    if (timer_)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
    done_ = {};
}

void ContentScrollAnimation::start(QObject *flickable, double targetY, Done done)
{
    stop();
    if (!flickable) {
        if (done)
            done(false);
        return;
    }
    flickable_ = flickable;
    fromY_ = flickable->property("contentY").toDouble();
    toY_ = targetY;
    clock_ = &platform::Clock::instance();
    startedMs_ = clock_->monotonicMs();
    done_ = std::move(done);
    timer_ = clock_->startTimer(platform::Millis(stepMs), [this] { step(); });
}

void ContentScrollAnimation::stop()
{
    if (timer_)
        finish(false);
}

void ContentScrollAnimation::step()
{
    timer_ = 0;
    if (!flickable_) {
        finish(false);
        return;
    }
    const qint64 elapsed = clock_->monotonicMs() - startedMs_;
    // Progress follows elapsed time, not the number of steps, so a late step catches up. From 100
    // to 500 with the default curve, 150 ms gives t = 0.5 and contentY 300; 304 ms is clamped to
    // 1.
    const double t = std::clamp(double(elapsed) / durationMs, 0.0, 1.0);
    flickable_->setProperty("contentY", fromY_ + (toY_ - fromY_) * curve_.valueForProgress(t));
    if (t >= 1.0) {
        finish(true);
        return;
    }
    timer_ = clock_->startTimer(platform::Millis(stepMs), [this] { step(); });
}

void ContentScrollAnimation::finish(bool finished)
{
    if (timer_)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
    // Moved out and cleared before the call, so that the callback can start a new run from step()
    // without its own callback being overwritten.
    Done done = std::move(done_);
    done_ = {};
    if (done)
        done(finished);
}

} // namespace movra::shared
