/*
 * Lets an action start only when no earlier one is running and no quiet-period timer is pending.
 * run() sets both marks before it awaits the action; the end of the action clears one, and the
 * timer firing or dispose() clears the other.
 */
#include "platform/async/debouncer.h"

#include <exception>
#include <utility>

namespace movra::platform {

// Shared with running actions and the timer, which may outlive the Debouncer.
struct Debouncer::State
{
    Millis duration;
    Clock *clock = nullptr;
    Clock::TimerId timer = 0;
    bool running = false;

    void stopTimer()
    {
        if (timer != 0)
            Clock::stopTimerOn(clock, std::exchange(timer, 0));
    }
};

Debouncer::Debouncer(Millis duration) : d(std::make_shared<State>())
{
    d->duration = duration;
}

Debouncer::~Debouncer()
{
    dispose();
}

QCoro::Task<void> Debouncer::run(std::function<QCoro::Task<void>()> action)
{
    auto state = d; // `this` may be gone when the action completes
    if (state->running || state->timer != 0 || !action)
        co_return;

    state->clock = &Clock::instance();
    std::weak_ptr<State> weak = state;
    // Started before the action, so the quiet period counts from its beginning. With 300 ms, an
    // action of 100 ms blocks further runs for 300 ms, and one of 1000 ms for 1000 ms.
    state->timer = state->clock->startTimer(state->duration, [weak] {
        if (auto alive = weak.lock())
            alive->timer = 0;
    });

    state->running = true;
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the rethrow; otherwise one failure would make every later run() drop its
    // action.
    state->running = false;
    if (failure)
        std::rethrow_exception(failure);
}

void Debouncer::dispose()
{
    d->stopTimer();
}

Millis Debouncer::duration() const
{
    return d->duration;
}

bool Debouncer::isRunning() const
{
    return d->running;
}

} // namespace movra::platform
