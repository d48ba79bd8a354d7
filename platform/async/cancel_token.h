#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace movra::platform {

// Thrown by waits that were cancelled through their CancelToken.
class CancelledError : public std::runtime_error
{
public:
    explicit CancelledError(const std::string &what = "cancelled") : std::runtime_error(what) {}
};

// A shared cancellation flag. Copies share one state: cancelling any copy
// cancels them all. A default-constructed token is a fresh, live token.
class CancelToken
{
public:
    class Subscription;

    CancelToken();

    void cancel();
    bool isCancelled() const;
    // Throws CancelledError when cancelled.
    void throwIfCancelled() const;

    // Calls `callback` once when the token is cancelled (at once when it
    // already is), on the thread that cancels. The callback is dropped when
    // the subscription goes away.
    [[nodiscard]] Subscription onCancel(std::function<void()> callback) const;

    bool operator==(const CancelToken &other) const { return state_ == other.state_; }

private:
    struct State;
    std::shared_ptr<State> state_;
};

class CancelToken::Subscription
{
public:
    Subscription() = default;
    Subscription(Subscription &&) noexcept;
    Subscription &operator=(Subscription &&) noexcept;
    ~Subscription();

    void reset();

private:
    friend class CancelToken;
    std::weak_ptr<CancelToken::State> state_;
    unsigned long long id_ = 0;
};

} // namespace movra::platform
