#pragma once

// Coroutine helpers over QCoro: sleeping on the process clock, time limits,
// and running work on a worker thread.

#include "platform/async/cancel_token.h"
#include "platform/async/clock.h"

#include <qcoro/qcorotask.h>

#include <stdexcept>
#include <string>

namespace movra::platform {

// Thrown by withTimeout when the limit passes first.
class TimeoutError : public std::runtime_error
{
public:
    explicit TimeoutError(const std::string &what = "timed out") : std::runtime_error(what) {}
};

// Completes after `delay` on the process clock. Throws CancelledError when
// the token is cancelled first (or already is).
QCoro::Task<void> sleep(Millis delay, CancelToken token = {});

// Awaits `task`; throws TimeoutError when `limit` passes on the process clock
// first. The task itself keeps running to its end; its late result is dropped.
template<typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Millis limit);

// Awaits whichever of the two tasks ends first, with a value or an
// exception, and gives that outcome (`first` wins when both are done at
// once). The other task keeps running to its end; its late result is dropped.
template<typename T>
QCoro::Task<T> firstOf(QCoro::Task<T> first, QCoro::Task<T> second);

// Runs `work` on a worker thread (QThreadPool) and completes on the calling
// (UI) thread with its result. An exception thrown by `work` is rethrown to
// the awaiting coroutine as it was thrown (same type).
// GCC 12 destroys the captures of a lambda written inside the co_await
// expression twice: name the lambda first and move it in.
template<typename F>
auto runOnWorker(F work) -> QCoro::Task<std::invoke_result_t<F>>;

} // namespace movra::platform

#include "platform/async/async_impl.h"
