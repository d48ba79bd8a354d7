#pragma once

#include "platform/async/clock.h"

#include <exception>
#include <functional>
#include <optional>

namespace movra::platform {

// Decides whether an asynchronous provider whose computation failed is
// computed again, and after how long. A container holds one policy for all
// its asynchronous providers. Failures a provider only inherited from a
// provider it depends on are never retried, whatever the policy says.
class RetryPolicy
{
public:
    // Gets the number of retries already made for this failure (0 for the
    // first) and the error; returns the delay, or nothing to let it stand.
    using Decide = std::function<std::optional<Millis>(int retryCount, const std::exception_ptr &error)>;

    // Never retries.
    RetryPolicy() = default;
    explicit RetryPolicy(Decide decide) : decide_(std::move(decide)) {}

    static RetryPolicy never() { return RetryPolicy(); }
    // Retries after firstDelay, doubling each time up to maxDelay, at most
    // maxRetries times; state errors never (see isStateError).
    static RetryPolicy exponential(int maxRetries = 10, Millis firstDelay = Millis(200),
                                   Millis maxDelay = Millis(6400));

    std::optional<Millis> delayFor(int retryCount, const std::exception_ptr &error) const;

    // Errors that another attempt would only repeat: programming errors,
    // malformed data (JsonTypeError), and a CombinedLoadError whose failures
    // all are such errors.
    static bool isStateError(const std::exception_ptr &error);

private:
    Decide decide_;
};

} // namespace movra::platform
