#pragma once

// A result filled once from outside and awaited by any number of waiters,
// who resume at once (synchronously) when it is filled. Copies share one
// slot. UI thread only.

#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace movra::vanto_audio {

template<typename T>
class AudioSlot
{
public:
    AudioSlot() : state_(std::make_shared<platform::detail::SharedResult<T>>()) {}

    bool isCompleted() const { return state_->finished; }

    // Fills the slot; a slot that is already filled keeps its first result
    // and false is returned.
    template<typename... V>
    bool complete(V &&...value)
    {
        if (state_->finished)
            return false;
        if constexpr (std::is_void_v<T>)
            state_->value.emplace(true);
        else
            state_->value.emplace(std::forward<V>(value)...);
        // Keep the state alive while waiters resume: one of them may drop us.
        auto keep = state_;
        keep->finish();
        return true;
    }

    bool fail(std::exception_ptr error)
    {
        if (state_->finished)
            return false;
        state_->error = std::move(error);
        auto keep = state_;
        keep->finish();
        return true;
    }

    // The value once filled with one (not for an error).
    template<typename U = T>
        requires(!std::is_void_v<U>)
    std::optional<U> value() const
    {
        if (!state_->finished || state_->error)
            return std::nullopt;
        return state_->value;
    }

    QCoro::Task<T> wait() const
    {
        auto state = state_;
        co_await platform::detail::SharedResultAwaiter<T>(*state);
        co_return state->get();
    }

    bool operator==(const AudioSlot &other) const { return state_ == other.state_; }

private:
    std::shared_ptr<platform::detail::SharedResult<T>> state_;
};

// A slot that is already filled (a completed future).
inline AudioSlot<void> completedSlot()
{
    AudioSlot<void> slot;
    slot.complete();
    return slot;
}

} // namespace movra::vanto_audio
