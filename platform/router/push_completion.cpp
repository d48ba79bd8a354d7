/*
 * Hands a route's result to the coroutine waiting for it. wait() suspends and leaves its handle in
 * waiter_; complete() stores the value, then takes the handle out and has it resumed.
 */
#include "platform/router/push_completion.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace movra::platform {

namespace {

void resumeLater(std::coroutine_handle<> handle)
{
    // Without an application object there is no event loop to queue on, so the coroutine resumes
    // at once, inside the call.
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [handle] { handle.resume(); }, Qt::QueuedConnection);
    else
        handle.resume();
}

} // namespace

struct PushCompletion::Awaiter
{
    std::shared_ptr<PushCompletion> completion;

    // If the result is already there, the coroutine goes on without suspending.
    bool await_ready() const noexcept { return completion->completed_; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter_ = handle; }
    QVariant await_resume() const { return completion->value_; }
};

PushCompletion::~PushCompletion()
{
    if (waiter_)
        resumeLater(std::exchange(waiter_, {}));
}

void PushCompletion::complete(const QVariant &value)
{
    if (completed_)
        return;
    completed_ = true;
    value_ = value;
    if (waiter_)
        resumeLater(std::exchange(waiter_, {}));
}

QCoro::Task<QVariant> PushCompletion::wait(std::shared_ptr<PushCompletion> completion)
{
    // A named awaiter: GCC 12 destroys a temporary of the co_await
    // expression twice.
    Awaiter awaiter{std::move(completion)};
    QVariant value = co_await awaiter;
    co_return value;
}

} // namespace movra::platform
