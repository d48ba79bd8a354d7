#pragma once

// Template implementations for async.h; include async.h instead.

#include "platform/async/async.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace movra::platform::detail {

// A value or an exception, filled once.
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;

    bool has() const { return value.has_value() || error != nullptr; }
    T take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

template<>
struct Outcome<void>
{
    bool done = false;
    std::exception_ptr error;

    bool has() const { return done || error != nullptr; }
    void take()
    {
        if (error)
            std::rethrow_exception(error);
    }
};

// Awaits `awaitable` and stores its result or exception in `out`.
template<typename T, typename Awaitable>
QCoro::Task<void> captureInto(Awaitable &awaitable, Outcome<T> &out)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await awaitable;
            out.done = true;
        } else {
            out.value.emplace(co_await awaitable);
        }
    } catch (...) {
        out.error = std::current_exception();
    }
}

// A task racing a timer. Whoever settles it first wins; the other side finds
// it settled and does nothing. Shared so that the task may finish after the
// waiting coroutine is gone.
template<typename T>
struct TimeoutRace
{
    Outcome<T> outcome;
    bool settled = false;
    bool timedOut = false;
    Clock *clock = nullptr;
    Clock::TimerId timer = 0;
    std::coroutine_handle<> waiter;

    void settle(bool byTimeout)
    {
        if (settled)
            return;
        settled = true;
        timedOut = byTimeout;
        if (!byTimeout && timer != 0)
            Clock::stopTimerOn(clock, timer);
        timer = 0;
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

template<typename T>
QCoro::Task<void> feedRace(QCoro::Task<T> task, std::shared_ptr<TimeoutRace<T>> race)
{
    co_await captureInto<T>(task, race->outcome);
    if (race->settled)
        race->outcome = {}; // late: drop it here, not when the race goes
    race->settle(false);
}

template<typename T>
class TimeoutAwaiter
{
public:
    explicit TimeoutAwaiter(std::shared_ptr<TimeoutRace<T>> race) : race_(std::move(race)) {}
    // QCoro moves the awaiter into the frame before using it.
    TimeoutAwaiter(TimeoutAwaiter &&) = default;
    TimeoutAwaiter &operator=(TimeoutAwaiter &&) = delete;
    ~TimeoutAwaiter()
    {
        if (!race_)
            return; // moved from
        // Gone while waiting: neither side may resume us any more.
        race_->waiter = {};
        if (!race_->settled && race_->timer != 0) {
            Clock::stopTimerOn(race_->clock, race_->timer);
            race_->timer = 0;
        }
    }

    bool await_ready() const noexcept { return race_->settled; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { race_->waiter = handle; }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TimeoutRace<T>> race_;
};

// Two tasks racing: the first to end settles it.
template<typename T>
struct FirstOfRace
{
    Outcome<T> outcome;
    bool settled = false;
    std::coroutine_handle<> waiter;
};

template<typename T>
QCoro::Task<void> feedFirstOf(QCoro::Task<T> task, std::shared_ptr<FirstOfRace<T>> race)
{
    Outcome<T> mine;
    co_await captureInto<T>(task, mine);
    if (race->settled)
        co_return; // lost: the late result goes with this frame
    race->settled = true;
    race->outcome = std::move(mine);
    if (auto handle = std::exchange(race->waiter, {}))
        handle.resume();
}

template<typename T>
class FirstOfAwaiter
{
public:
    explicit FirstOfAwaiter(std::shared_ptr<FirstOfRace<T>> race) : race_(std::move(race)) {}
    FirstOfAwaiter(FirstOfAwaiter &&) = default;
    FirstOfAwaiter &operator=(FirstOfAwaiter &&) = delete;
    ~FirstOfAwaiter()
    {
        if (race_)
            race_->waiter = {}; // gone while waiting: nobody may resume us
    }

    bool await_ready() const noexcept { return race_->settled; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { race_->waiter = handle; }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<FirstOfRace<T>> race_;
};

// Result of a worker call, written on the worker and read after the future
// finished.
template<typename R>
struct WorkerBox
{
    Outcome<R> outcome;
};

} // namespace movra::platform::detail

namespace movra::platform {

template<typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Millis limit)
{
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    race->clock = &Clock::instance();
    // Started first: a task that is already done settles the race at once.
    detail::feedRace<T>(std::move(task), race);
    if (!race->settled) {
        std::weak_ptr<detail::TimeoutRace<T>> weak = race;
        race->timer = race->clock->startTimer(limit, [weak] {
            if (auto alive = weak.lock()) {
                alive->timer = 0;
                alive->settle(true);
            }
        });
        co_await detail::TimeoutAwaiter<T>(race);
    }
    if (race->timedOut)
        throw TimeoutError();
    co_return race->outcome.take();
}

template<typename T>
QCoro::Task<T> firstOf(QCoro::Task<T> first, QCoro::Task<T> second)
{
    auto race = std::make_shared<detail::FirstOfRace<T>>();
    detail::feedFirstOf<T>(std::move(first), race);
    detail::feedFirstOf<T>(std::move(second), race);
    if (!race->settled)
        co_await detail::FirstOfAwaiter<T>(race);
    co_return race->outcome.take();
}

template<typename F>
auto runOnWorker(F work) -> QCoro::Task<std::invoke_result_t<F>>
{
    using R = std::invoke_result_t<F>;
    auto box = std::make_shared<detail::WorkerBox<R>>();
    QFuture<void> done = QtConcurrent::run(QThreadPool::globalInstance(),
                                           [box, work = std::move(work)]() mutable {
                                               try {
                                                   if constexpr (std::is_void_v<R>) {
                                                       std::invoke(work);
                                                       box->outcome.done = true;
                                                   } else {
                                                       box->outcome.value.emplace(std::invoke(work));
                                                   }
                                               } catch (...) {
                                                   box->outcome.error = std::current_exception();
                                               }
                                           });
    // QCoro resumes us from a QFutureWatcher on this thread.
    co_await done;
    co_return box->outcome.take();
}

} // namespace movra::platform
