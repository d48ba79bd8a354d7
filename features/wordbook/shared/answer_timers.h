#pragma once

#include "platform/async/clock.h"
#include "platform/async/request_gate.h"

#include <functional>
#include <memory>
#include <set>

namespace movra::features::wordbook {

// The one-shot timers of an exercise's answers (reveal, move on, clear). An
// action runs only while its owner is alive and no cancel() came after it
// was scheduled: a stale timer after a restart or disposal does nothing.
class AnswerTimers
{
public:
    AnswerTimers() = default;
    ~AnswerTimers();
    AnswerTimers(const AnswerTimers &) = delete;
    AnswerTimers &operator=(const AnswerTimers &) = delete;

    // `alive` is the owner's liveness; the action may use the owner.
    void schedule(platform::Millis delay, std::weak_ptr<void> alive, std::function<void()> action);
    // Stops every pending timer and makes any already due one stale.
    void cancel();
    int pending() const { return static_cast<int>(timers_.size()); }

private:
    platform::RequestGate gate_;
    std::set<platform::Clock::TimerId> timers_;
};

} // namespace movra::features::wordbook
