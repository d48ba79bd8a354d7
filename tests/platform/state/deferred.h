/*
 * Lets a test decide when a coroutine under test continues and with what result. Tasks from a
 * Deferred suspend on a shared state until resolve or fail marks it done and resumes them in the
 * order they waited. capture works the other way round: it runs a task and leaves its value or
 * exception in an Outcome the test can poll.
 */
#pragma once

// Test helpers: a value the test hands to waiting coroutines by hand, and a
// record of a task's outcome.

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace movra::test {

template<typename T>
class Deferred
{
public:
    QCoro::Task<T> wait() const { return waitOn(state_); }

    void resolve(T value)
    {
        state_->value = std::move(value);
        finish();
    }

    void fail(std::exception_ptr error)
    {
        state_->error = std::move(error);
        finish();
    }

    bool isWaitedOn() const { return !state_->waiters.empty(); }

private:
    struct State
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter
    {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // Takes the state by shared_ptr, so a suspended waiter keeps it alive even after the Deferred
    // itself is gone.
    static QCoro::Task<T> waitOn(std::shared_ptr<State> state)
    {
        co_await Awaiter{state.get()};
        if (state->error)
            std::rethrow_exception(state->error);
        // Copies the value instead of moving it, because other waiters and later wait() calls read
        // the same one.
        co_return *state->value;
    }

    void finish()
    {
        // Set before resuming, so a resumed coroutine that waits again passes straight through
        // instead of queueing.
        state_->done = true;
        for (auto handle : std::exchange(state_->waiters, {}))
            handle.resume();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template<>
struct Outcome<void>
{
    std::exception_ptr error;
    bool done = false;
};

// Runs `task` to its end and records the outcome.
template<typename T>
std::shared_ptr<Outcome<T>> capture(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    // The task and outcome are parameters, not captures: the coroutine frame keeps parameters,
    // while the lambda object dies with this statement.
    [](QCoro::Task<T> running, std::shared_ptr<Outcome<T>> out) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await running;
            else
                out->value = co_await running;
        } catch (...) {
            out->error = std::current_exception();
        }
        out->done = true;
    }(std::move(task), outcome);
    return outcome;
}

} // namespace movra::test
