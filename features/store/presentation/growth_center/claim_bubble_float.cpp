/*
 * Moves `offset` with a clock timer that step() re-arms after each tick. Changes of `running` and
 * of the reduce-motion hint both end in sync(), which starts or stops the timer. Each offset is
 * computed from the time since the start, so a late tick does not slow the float.
 */
#include "features/store/presentation/growth_center/claim_bubble_float.h"

#include "shared/widgets/accessibility_hints.h"

namespace movra::features::store {

double claimBubbleFloatOffset(qint64 elapsedMs)
{
    static const QEasingCurve curve(QEasingCurve::InOutQuad);
    constexpr qint64 half = ClaimBubbleFloat::kHalfPeriodMs;
    // The second modulo brings a negative time into range too: -100 becomes 2900. A phase of 750
    // gives 0.5 on the way out and 2250 gives 0.5 on the way back, both an offset of -3.5.
    const qint64 phase = ((elapsedMs % (2 * half)) + 2 * half) % (2 * half);
    const double forth = phase < half ? double(phase) / half : double(2 * half - phase) / half;
    return -ClaimBubbleFloat::kRise * curve.valueForProgress(forth);
}

ClaimBubbleFloat::ClaimBubbleFloat(QObject *parent) : QObject(parent)
{
    connect(&shared::AccessibilityHints::instance(), &shared::AccessibilityHints::reduceMotionChanged, this,
            &ClaimBubbleFloat::sync);
}

ClaimBubbleFloat::~ClaimBubbleFloat()
{
    if (timer_)
        platform::Clock::stopTimerOn(clock_, timer_);
}

void ClaimBubbleFloat::setRunning(bool running)
{
    if (running == running_)
        return;
    running_ = running;
    emit runningChanged();
    sync();
}

void ClaimBubbleFloat::sync()
{
    const bool run = running_ && !shared::AccessibilityHints::instance().reduceMotion();
    if (run == animating())
        return;
    if (run) {
        // The clock is kept because the timer has to be stopped on the one that started it. A new
        // startedMs_ makes each start begin at offset 0.
        clock_ = &platform::Clock::instance();
        startedMs_ = clock_->monotonicMs();
        timer_ = clock_->startTimer(platform::Millis(kStepMs), [this] { step(); });
    } else {
        stopTimer();
        setOffset(0);
    }
    emit animatingChanged();
}

void ClaimBubbleFloat::step()
{
    timer_ = 0;
    setOffset(claimBubbleFloatOffset(clock_->monotonicMs() - startedMs_));
    timer_ = clock_->startTimer(platform::Millis(kStepMs), [this] { step(); });
}

void ClaimBubbleFloat::stopTimer()
{
    if (timer_)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
}

void ClaimBubbleFloat::setOffset(double offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    emit offsetChanged();
}

} // namespace movra::features::store
