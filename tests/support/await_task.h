#pragma once

#include "tests/support/test_support.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace movra::test {

namespace detail {

template<typename T>
struct AwaitState
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
};

template<typename T>
QCoro::Task<void> settle(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            state->value.emplace(true);
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}

} // namespace detail

// Spins the event loop until `task` is done and returns its result, or
// rethrows its exception (QCoro::waitFor never returns from a task that threw).
template<typename T>
T await(QCoro::Task<T> task, int timeoutMs = 30'000)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    detail::settle<T>(std::move(task), state);
    if (!runUntil([&] { return state->done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace movra::test
