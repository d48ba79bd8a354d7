#pragma once

// A value that many wait for, computed once (single flight): the first
// caller starts the computation, every caller awaits the same result.

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::platform {

template<typename T>
class SharedFuture
{
public:
    SharedFuture() = default;
    // Starts `task` at once; its result (value or exception) is kept and
    // handed to every waiter, also to those who come after it finished.
    explicit SharedFuture(QCoro::Task<T> task);

    bool isValid() const;
    bool isFinished() const;
    // Awaits the shared result; rethrows the shared exception.
    QCoro::Task<T> get() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Keeps at most one computation in flight: run() joins the running one, or
// starts a new one when none runs. After it ends (value or failure) the next
// run() starts afresh.
template<typename T>
class SingleFlight
{
public:
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> start);
    bool isRunning() const;

private:
    SharedFuture<T> current_;
};

} // namespace movra::platform

#include "platform/async/shared_future_impl.h"
