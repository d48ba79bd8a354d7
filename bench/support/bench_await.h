#pragma once

// Runs the event loop until a task ends, with the limit of spinUntil, and
// gives its value or rethrows its error. For the benchmarks' set-up calls.

#include "bench/support/bench_spin.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace movra::bench {

template<typename T>
T awaitTask(QCoro::Task<T> task)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
    auto settle = [&](QCoro::Task<T> running) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                value = true;
            } else {
                value = co_await std::move(running);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    settle(std::move(task));
    if (!spinUntil([&] { return done; }))
        throw std::runtime_error("a request did not end");
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

} // namespace movra::bench
