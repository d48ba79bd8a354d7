#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace movra::platform {

namespace detail {
template<typename T>
class AsyncElement;
}

// The state of an asynchronous provider: loading, data or error. A value is
// replaced as a whole on every change. While a provider recomputes, its state
// is loading but keeps the previous value and error, so a page can go on
// showing them (isRefreshing / isReloading); an error keeps the previous
// value too.
template<typename T>
class AsyncValue
{
public:
    using ValueType = T;

    // Loading, nothing kept.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }

    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.loading_ = false;
        v.value_.emplace(std::move(value));
        return v;
    }

    static AsyncValue error(std::exception_ptr error)
    {
        AsyncValue v;
        v.loading_ = false;
        v.setError(std::move(error));
        return v;
    }

    // An error that keeps the value of `previous` (when it has one).
    static AsyncValue error(std::exception_ptr error, const AsyncValue &previous)
    {
        AsyncValue v = AsyncValue::error(std::move(error));
        v.value_ = previous.value_;
        return v;
    }

    // Loading again by request (refresh, invalidate, retry), keeping the
    // current value and error.
    AsyncValue asRefreshing() const { return asLoading(Reload::Refresh); }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    // Loading again after a refresh while a value or an error is kept.
    bool isRefreshing() const { return loading_ && reload_ == Reload::Refresh && (hasValue() || hasError()); }
    // Loading again because a watched provider changed, with something kept.
    bool isReloading() const { return loading_ && reload_ == Reload::Dependency && (hasValue() || hasError()); }

    // The value; rethrows the error when there is an error and no value,
    // throws std::logic_error while loading without a value.
    const T &value() const
    {
        if (value_)
            return *value_;
        if (error_)
            std::rethrow_exception(error_);
        throw std::logic_error("AsyncValue has no value yet");
    }

    const T *valueOrNull() const { return value_ ? &*value_ : nullptr; }
    const std::exception_ptr &error() const { return error_; }
    // The error's what() text; empty without an error.
    const QString &errorMessage() const { return message_; }

    // Picks one branch: loading (unless refreshing), else error when there
    // is one, else data. `onError` takes (std::exception_ptr, QString), the
    // message alone, or the exception_ptr alone.
    template<typename D, typename L, typename E>
    auto when(D &&onData, L &&onLoading, E &&onError) const -> std::invoke_result_t<D, const T &>
    {
        if (loading_ && !isRefreshing())
            return onLoading();
        if (error_) {
            if constexpr (std::is_invocable_v<E, const std::exception_ptr &, const QString &>)
                return onError(error_, message_);
            else if constexpr (std::is_invocable_v<E, const QString &>)
                return onError(message_);
            else
                return onError(error_);
        }
        return onData(*value_);
    }

    friend bool operator==(const AsyncValue &a, const AsyncValue &b)
        requires std::equality_comparable<T>
    {
        return a.loading_ == b.loading_ && a.reload_ == b.reload_ && a.error_ == b.error_
            && a.value_ == b.value_;
    }

private:
    template<typename>
    friend class detail::AsyncElement;

    enum class Reload { None, Refresh, Dependency };

    AsyncValue asLoading(Reload why) const
    {
        AsyncValue v = *this;
        v.loading_ = true;
        v.reload_ = why;
        return v;
    }

    void setError(std::exception_ptr error)
    {
        error_ = std::move(error);
        message_.clear();
        if (!error_)
            return;
        try {
            std::rethrow_exception(error_);
        } catch (const std::exception &e) {
            message_ = QString::fromUtf8(e.what());
        } catch (...) {
            message_ = QStringLiteral("unknown error");
        }
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    QString message_;
    bool loading_ = true;
    Reload reload_ = Reload::None;
};

template<typename S>
struct IsAsyncValue : std::false_type
{};
template<typename T>
struct IsAsyncValue<AsyncValue<T>> : std::true_type
{};

} // namespace movra::platform
