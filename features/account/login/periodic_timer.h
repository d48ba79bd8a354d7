#pragma once

#include "platform/async/clock.h"

#include <functional>

namespace movra::features::account {

// A repeating timer on the process clock (a FakeClock in tests): each tick
// re-arms a one-shot timer of the same interval. Stopped when destroyed.
class PeriodicTimer
{
public:
    PeriodicTimer() = default;
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer &) = delete;
    PeriodicTimer &operator=(const PeriodicTimer &) = delete;

    // Replaces a running timer. `tick` may stop or restart the timer.
    void start(platform::Millis interval, std::function<void()> tick);
    void stop();
    bool isActive() const { return id_ != 0; }

private:
    void arm();

    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId id_ = 0;
    platform::Millis interval_{0};
    std::function<void()> tick_;
};

} // namespace movra::features::account
