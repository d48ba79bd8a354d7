#pragma once

#include "platform/async/cancel_token.h"
#include "platform/state/state_element.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <optional>

namespace movra::platform::detail {

// The next settled result of an asynchronous element, awaited by
// watchFuture/readFuture. Waiters resume when it settles.
template<typename T>
struct PendingResult
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    void settle(const AsyncValue<T> &state)
    {
        if (state.hasError())
            error = state.error();
        else
            value = state.value();
        finish();
    }

    void cancel()
    {
        error = std::make_exception_ptr(CancelledError("provider disposed"));
        finish();
    }

    void finish()
    {
        done = true;
        const auto resume = std::exchange(waiters, {});
        for (auto handle : resume)
            handle.resume();
    }

    struct Awaiter
    {
        PendingResult *pending;
        bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
};

// An element whose state is AsyncValue<T>: each build yields a task whose
// result becomes the state. Results of builds that are no longer current
// (invalidated or disposed meanwhile) are dropped. Failures are retried as
// the container's policy says, except failures inherited from a watched
// provider.
template<typename T>
class AsyncElement : public StateElement<AsyncValue<T>>
{
public:
    using Value = AsyncValue<T>;
    using StateElement<Value>::StateElement;

    // The next settled result: the state itself when it is not loading.
    std::shared_ptr<PendingResult<T>> futureResult()
    {
        const auto now = this->snapshot();
        if (now && !now->isLoading() && !this->buildError()) {
            auto settled = std::make_shared<PendingResult<T>>();
            settled->settle(*now);
            return settled;
        }
        if (!pending_)
            pending_ = std::make_shared<PendingResult<T>>();
        return pending_;
    }

    // A state set by an async notifier's method. Cancels a pending retry.
    void setByHand(Value value)
    {
        this->cancelRetry();
        apply(std::move(value), WatchAll);
    }

protected:
    // Called from build(): the task of this build, and what must live as
    // long as it runs.
    void start(QCoro::Task<T> task, std::shared_ptr<void> keep)
    {
        task_.emplace(std::move(task));
        keep_ = std::move(keep);
    }
    // Called from build() when the computation threw before yielding a task.
    void startFailed(std::exception_ptr error) { startError_ = std::move(error); }

    void prepare(BuildReason reason) override
    {
        previous_ = this->snapshot();
        if (!previous_)
            this->replaceSilently(Value::loading());
        else if (reason == BuildReason::Dependency)
            this->replaceSilently(previous_->asLoading(Value::Reload::Dependency));
        else
            this->replaceSilently(previous_->asLoading(Value::Reload::Refresh));
    }

    void commit(BuildReason) override
    {
        auto task = std::exchange(task_, std::nullopt);
        auto keep = std::exchange(keep_, nullptr);
        auto error = std::exchange(startError_, nullptr);
        const quint64 generation = this->resultGeneration();

        this->publish(std::exchange(previous_, nullptr), false, WatchAll);

        if (task) {
            drive(this->weak_from_this(), generation, std::move(keep), std::move(*task));
        } else if (generation == this->resultGeneration() && !this->isDisposed()) {
            complete(std::nullopt, error ? error : std::make_exception_ptr(std::logic_error("no task")));
        }
    }

    void onDisposed() override
    {
        StateElement<Value>::onDisposed();
        if (auto pending = std::exchange(pending_, nullptr))
            pending->cancel();
    }

private:
    // Awaits one build's task; hands its result over only while that build
    // is still the current one. `keep` holds what the task refers to.
    static QCoro::Task<void> drive(std::weak_ptr<ElementBase> weak, quint64 generation,
                                   std::shared_ptr<void> keep, QCoro::Task<T> task)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        auto element = weak.lock();
        if (!element || element->isDisposed() || element->resultGeneration() != generation)
            co_return;
        static_cast<AsyncElement &>(*element).complete(std::move(value), error);
        keep.reset();
    }

    void complete(std::optional<T> value, std::exception_ptr error)
    {
        if (value) {
            this->resetRetries();
            apply(Value::data(std::move(*value)), WatchValue);
            return;
        }
        const auto now = this->snapshot();
        apply(now ? Value::error(error, *now) : Value::error(error), WatchValue);
        if (this->isInheritedError(error))
            return;
        if (const auto delay = this->container().retryPolicy().delayFor(this->retryCount(), error))
            this->scheduleRetry(*delay);
    }

    void apply(Value value, unsigned kinds)
    {
        this->setState(std::move(value), kinds);
        const auto applied = this->snapshot();
        if (applied && !applied->isLoading()) {
            if (auto pending = std::exchange(pending_, nullptr))
                pending->settle(*applied);
        }
    }

    std::shared_ptr<const Value> previous_;
    std::optional<QCoro::Task<T>> task_;
    std::shared_ptr<void> keep_;
    std::exception_ptr startError_;
    std::shared_ptr<PendingResult<T>> pending_;
};

// Awaits `pending`; a failure is noted as inherited by `owner` (when that
// build is still current) before it is rethrown. `keep` lives until then.
template<typename T>
QCoro::Task<T> awaitResult(std::shared_ptr<PendingResult<T>> pending, std::weak_ptr<ElementBase> owner,
                           quint64 ownerBuild, ProviderSubscription keep = {})
{
    co_await pending->wait();
    keep.close();
    if (pending->error) {
        auto element = owner.lock();
        if (element && !element->isDisposed() && element->buildId() == ownerBuild)
            element->noteInheritedError(pending->error);
        std::rethrow_exception(pending->error);
    }
    co_return *pending->value;
}

} // namespace movra::platform::detail
