#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace movra::platform::async_test {

// Watches a task without awaiting it from the test body: the test moves a
// FakeClock and then looks at what the task has done so far.
template<typename T>
struct Probe
{
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;

    template<typename E>
    bool failedWith() const
    {
        if (!error)
            return false;
        try {
            std::rethrow_exception(error);
        } catch (const E &) {
            return true;
        } catch (...) {
            return false;
        }
    }
};

template<typename T>
QCoro::Task<void> watch(QCoro::Task<T> task, Probe<T> &probe)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            probe.value = true;
        } else {
            probe.value = co_await task;
        }
    } catch (...) {
        probe.error = std::current_exception();
    }
    probe.done = true;
}

} // namespace movra::platform::async_test
