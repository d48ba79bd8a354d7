#pragma once

// Template implementations for shared_future.h; include that header instead.

#include "platform/async/shared_future.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace movra::platform::detail {

// The shared result of a SharedFuture: a copyable value (or nothing for
// void) or an exception, and the coroutines waiting for it.
template<typename T>
struct SharedResult
{
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;

    bool finished = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters; // in order of arrival

    void finish()
    {
        finished = true;
        // Waiters that arrive while we resume these find the result ready.
        auto ready = std::move(waiters);
        waiters.clear();
        for (auto handle : ready)
            handle.resume();
    }

    T get() const
    {
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>)
            return *value;
    }
};

template<typename T>
class SharedResultAwaiter
{
public:
    explicit SharedResultAwaiter(SharedResult<T> &result) : result_(&result) {}
    // QCoro moves the awaiter into the frame before using it.
    SharedResultAwaiter(SharedResultAwaiter &&other) noexcept
        : result_(other.result_), handle_(std::exchange(other.handle_, {}))
    {
    }
    SharedResultAwaiter &operator=(SharedResultAwaiter &&) = delete;
    ~SharedResultAwaiter()
    {
        // Gone while waiting: take our handle off the list.
        if (handle_ && !result_->finished) {
            auto &list = result_->waiters;
            list.erase(std::remove(list.begin(), list.end(), handle_), list.end());
        }
    }

    bool await_ready() const noexcept { return result_->finished; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        handle_ = handle;
        result_->waiters.push_back(handle);
    }
    void await_resume() const noexcept {}

private:
    SharedResult<T> *result_;
    std::coroutine_handle<> handle_;
};

} // namespace movra::platform::detail

namespace movra::platform {

template<typename T>
struct SharedFuture<T>::State
{
    detail::SharedResult<T> result;

    static QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<State> self)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                self->result.value.emplace(true);
            } else {
                self->result.value.emplace(co_await task);
            }
        } catch (...) {
            self->result.error = std::current_exception();
        }
        self->result.finish();
    }
};

template<typename T>
SharedFuture<T>::SharedFuture(QCoro::Task<T> task) : state_(std::make_shared<State>())
{
    State::drive(std::move(task), state_);
}

template<typename T>
bool SharedFuture<T>::isValid() const
{
    return state_ != nullptr;
}

template<typename T>
bool SharedFuture<T>::isFinished() const
{
    return state_ && state_->result.finished;
}

template<typename T>
QCoro::Task<T> SharedFuture<T>::get() const
{
    // Copied before the first wait: this SharedFuture may be gone when we resume.
    auto state = state_;
    if (!state)
        throw std::logic_error("SharedFuture::get on an empty future");
    co_await detail::SharedResultAwaiter<T>(state->result);
    co_return state->result.get();
}

template<typename T>
QCoro::Task<T> SingleFlight<T>::run(std::function<QCoro::Task<T>()> start)
{
    if (!current_.isValid() || current_.isFinished())
        current_ = SharedFuture<T>(start());
    // Copied before the first wait: this SingleFlight may be gone when we resume.
    auto flight = current_;
    co_return co_await flight.get();
}

template<typename T>
bool SingleFlight<T>::isRunning() const
{
    return current_.isValid() && !current_.isFinished();
}

} // namespace movra::platform
