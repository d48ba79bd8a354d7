#pragma once

// Waits for tasks that run side by side and keeps every outcome, a failure
// included, in the order the tasks were given: a failure of one never
// leaves another unwaited. QCoro tasks run from their start, so the tasks
// are already under way when they are handed over.
//
//   auto [home, shelf] = co_await waitAll(repository.home(), repository.shelf());
//   rethrowFirstFailure(home, shelf);   // the first failure in that order
//   use(home.value(), shelf.value());
//
// Or fail with one error that carries every outcome:
//   throwIfAnyFailed(home, shelf);      // CombinedLoadError

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace movra::platform {

// What one task ended with: its value or its exception.
template<typename T>
class Outcome
{
public:
    static Outcome of(T value)
    {
        Outcome made;
        made.value_.emplace(std::move(value));
        return made;
    }
    static Outcome failure(std::exception_ptr error)
    {
        Outcome made;
        made.error_ = std::move(error);
        return made;
    }

    bool failed() const { return error_ != nullptr; }
    const std::exception_ptr &error() const { return error_; }
    // The value; rethrows the task's exception when it failed.
    T &value()
    {
        if (error_)
            std::rethrow_exception(error_);
        return *value_;
    }
    const T &value() const
    {
        if (error_)
            std::rethrow_exception(error_);
        return *value_;
    }

private:
    Outcome() = default;
    std::optional<T> value_;
    std::exception_ptr error_;
};

namespace wait_all_detail {

template<typename T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task)
{
    try {
        T value = co_await std::move(task);
        co_return Outcome<T>::of(std::move(value));
    } catch (...) {
        co_return Outcome<T>::failure(std::current_exception());
    }
}

template<std::size_t I, typename Outcomes>
QCoro::Task<void> settleAll(Outcomes &)
{
    co_return;
}

// Awaited one after the other: each runs already, so the last to end ends
// the wait.
template<std::size_t I, typename Outcomes, typename First, typename... Rest>
QCoro::Task<void> settleAll(Outcomes &outcomes, QCoro::Task<First> first, QCoro::Task<Rest>... rest)
{
    Outcome<First> outcome = co_await settle(std::move(first));
    std::get<I>(outcomes).emplace(std::move(outcome));
    co_await settleAll<I + 1>(outcomes, std::move(rest)...);
}

} // namespace wait_all_detail

// Every task's outcome, in the given order, once all have ended. Tasks
// with a value only (no QCoro::Task<void>). Never throws.
template<typename... T>
QCoro::Task<std::tuple<Outcome<T>...>> waitAll(QCoro::Task<T>... tasks)
{
    std::tuple<std::optional<Outcome<T>>...> outcomes;
    co_await wait_all_detail::settleAll<0>(outcomes, std::move(tasks)...);
    co_return std::apply([](auto &...each) { return std::tuple<Outcome<T>...>{std::move(*each)...}; }, outcomes);
}

// Rethrows the failure of the first outcome, in the given order, that has one.
template<typename... T>
void rethrowFirstFailure(const Outcome<T> &...outcomes)
{
    std::exception_ptr first;
    ((first = first ? first : outcomes.error()), ...);
    if (first)
        std::rethrow_exception(first);
}

// Tasks waited for together of which one or more failed: each task's
// failure (null for a success), in the given order. Neither a transport
// nor an envelope error, so pages show it as "加载失败"; the retry policy
// retries it unless every failure it holds is one it never retries.
class CombinedLoadError : public std::runtime_error
{
public:
    explicit CombinedLoadError(std::vector<std::exception_ptr> outcomes, const std::string &what = "加载失败")
        : std::runtime_error(what), outcomes_(std::move(outcomes))
    {}

    const std::vector<std::exception_ptr> &outcomes() const { return outcomes_; }
    // The failures alone, in order.
    std::vector<std::exception_ptr> failures() const
    {
        std::vector<std::exception_ptr> failed;
        for (const std::exception_ptr &outcome : outcomes_) {
            if (outcome)
                failed.push_back(outcome);
        }
        return failed;
    }

private:
    std::vector<std::exception_ptr> outcomes_;
};

// Throws CombinedLoadError (with `what` as its text) when any outcome failed.
template<typename... T>
void throwIfAnyFailedAs(const std::string &what, const Outcome<T> &...outcomes)
{
    std::vector<std::exception_ptr> errors{outcomes.error()...};
    for (const std::exception_ptr &error : errors) {
        if (error)
            throw CombinedLoadError(std::move(errors), what);
    }
}

template<typename... T>
void throwIfAnyFailed(const Outcome<T> &...outcomes)
{
    throwIfAnyFailedAs("加载失败", outcomes...);
}

} // namespace movra::platform
