/*
 * Keeps a cancellation flag and the callbacks waiting on it in one state, which tokens share and
 * subscriptions watch through a weak pointer. Cancelling raises the flag once, then takes
 * callbacks out of the map and runs them one by one. The mutex is released before a callback runs,
 * since the callback may come back into the token.
 */
#include "platform/async/cancel_token.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace movra::platform {

struct CancelToken::State
{
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    // Raised before use, so real ids start at 1 and 0 stays free for a subscription that holds
    // nothing.
    unsigned long long nextId = 0;
    std::map<unsigned long long, std::function<void()>> callbacks; // in order of subscription
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel()
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled.exchange(true))
            return;
    }
    // One at a time, so that a callback may drop another's subscription
    // (or add one) while we run them.
    for (;;) {
        std::function<void()> callback;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->callbacks.empty())
                return;
            auto first = state_->callbacks.begin();
            callback = std::move(first->second);
            state_->callbacks.erase(first);
        }
        if (callback)
            callback();
    }
}

bool CancelToken::isCancelled() const
{
    return state_->cancelled.load(std::memory_order_acquire);
}

void CancelToken::throwIfCancelled() const
{
    if (isCancelled())
        throw CancelledError();
}

// The flag is tested under the mutex that cancel() raises it under. So a callback is either in the
// map before the flag goes up, where cancel() finds it, or it runs here and the returned
// subscription is empty.
CancelToken::Subscription CancelToken::onCancel(std::function<void()> callback) const
{
    Subscription subscription;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled.load()) {
            subscription.state_ = state_;
            subscription.id_ = ++state_->nextId;
            state_->callbacks.emplace(subscription.id_, std::move(callback));
            return subscription;
        }
    }
    if (callback)
        callback();
    return subscription;
}

CancelToken::Subscription::Subscription(Subscription &&other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0))
{
}

CancelToken::Subscription &CancelToken::Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        // Drops our own callback first; otherwise it would stay in the map with no subscription
        // left to remove it.
        reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancelToken::Subscription::~Subscription()
{
    reset();
}

void CancelToken::Subscription::reset()
{
    // Its captures may own another Subscription of this token, whose reset() locks the same mutex.
    std::function<void()> dropped; // destroyed after the lock is released
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        auto it = state->callbacks.find(id_);
        if (it != state->callbacks.end()) {
            dropped = std::move(it->second);
            state->callbacks.erase(it);
        }
    }
    state_.reset();
    id_ = 0;
}

} // namespace movra::platform
