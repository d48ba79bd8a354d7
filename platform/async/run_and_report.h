#pragma once

// Runs a task whose outcome nobody waits for: an exception that escapes it
// goes to a report instead of the caller. The returned task never throws;
// it may be awaited (to wait for the end) or dropped (the task runs on).

#include <qcoro/qcorotask.h>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace movra::platform {

// What is done with an exception that escapes a task; none drops it.
using FailureReport = std::function<void(std::exception_ptr)>;

template<typename T>
QCoro::Task<void> runAndReport(QCoro::Task<T> task, FailureReport report = {})
{
    try {
        co_await std::move(task);
    } catch (...) {
        if (report)
            report(std::current_exception());
    }
}

// Calls `start` inside the run, so that an exception thrown before its task
// exists is reported too, and keeps `start` (with what it captures) until
// the task has ended.
template<typename F>
    requires std::invocable<F &>
QCoro::Task<void> runAndReport(F start, FailureReport report = {})
{
    try {
        co_await start();
    } catch (...) {
        if (report)
            report(std::current_exception());
    }
}

} // namespace movra::platform
