/*
 * Builds a repeating timer out of one-shot clock timers, each of which arms its successor before
 * it runs the tick.
 */
#include "features/account/login/periodic_timer.h"

namespace movra::features::account {

PeriodicTimer::~PeriodicTimer()
{
    stop();
}

void PeriodicTimer::start(platform::Millis interval, std::function<void()> tick)
{
    stop();
    clock_ = &platform::Clock::instance();
    interval_ = interval;
    tick_ = std::move(tick);
    arm();
}

void PeriodicTimer::stop()
{
    if (id_ && clock_)
        platform::Clock::stopTimerOn(clock_, id_);
    id_ = 0;
}

void PeriodicTimer::arm()
{
    id_ = clock_->startTimer(interval_, [this] {
        // Cleared and re-armed before the tick runs, so a stop() inside the tick cancels the next
        // round.
        id_ = 0;
        arm();
        // A copy: the tick may restart the timer and replace tick_.
        const auto tick = tick_;
        tick();
    });
}

} // namespace movra::features::account
