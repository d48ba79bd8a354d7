/*
 * Runs delayed actions on the platform clock. schedule() files each timer's id in a set, a firing
 * timer takes its own out, and cancel() or the destructor stops the rest.
 */
#include "features/wordbook/shared/answer_timers.h"

#include <utility>

namespace movra::features::wordbook {

AnswerTimers::~AnswerTimers()
{
    for (const auto id : timers_)
        platform::Clock::instance().stopTimer(id);
}

void AnswerTimers::schedule(platform::Millis delay, std::weak_ptr<void> alive, std::function<void()> action)
{
    const auto generation = gate_.generation();
    // The id exists only once startTimer() returns, so the callback reads it through this shared
    // cell.
    auto timer = std::make_shared<platform::Clock::TimerId>(0);
    *timer = platform::Clock::instance().startTimer(
        delay, [this, alive = std::move(alive), timer, generation, action = std::move(action)] {
            const auto owner = alive.lock();
            // Checked before any member is touched, since `this` may be gone with its owner.
            if (!owner)
                return;
            timers_.erase(*timer);
            if (gate_.isCurrent(generation))
                action();
        });
    timers_.insert(*timer);
}

void AnswerTimers::cancel()
{
    gate_.invalidate();
    for (const auto id : timers_)
        platform::Clock::instance().stopTimer(id);
    timers_.clear();
}

} // namespace movra::features::wordbook
