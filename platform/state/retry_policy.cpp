/*
 * Turns an error and the number of retries already made into a delay, or into nothing when the
 * failure should stand. exponential() supplies a rule that stops at the limit or at errors
 * isStateError() recognises by rethrowing and matching their type.
 */
#include "platform/state/retry_policy.h"

#include "platform/async/wait_all.h"
#include "platform/json/json_type_error.h"

#include <algorithm>
#include <stdexcept>

namespace movra::platform {

RetryPolicy RetryPolicy::exponential(int maxRetries, Millis firstDelay, Millis maxDelay)
{
    return RetryPolicy([=](int retryCount, const std::exception_ptr &error) -> std::optional<Millis> {
        if (retryCount >= maxRetries || isStateError(error))
            return std::nullopt;
        // With the default delays, retryCount 0 gives 200 ms, 3 gives 1600 and 5 or more gives
        // 6400.
        Millis delay = firstDelay;
        for (int i = 0; i < retryCount && delay < maxDelay; ++i)
            delay *= 2;
        return std::min(delay, maxDelay);
    });
}

std::optional<Millis> RetryPolicy::delayFor(int retryCount, const std::exception_ptr &error) const
{
    if (!decide_ || !error)
        return std::nullopt;
    return decide_(retryCount, error);
}

bool RetryPolicy::isStateError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::logic_error &) {
        return true;
    } catch (const JsonTypeError &) {
        return true;
    } catch (const CombinedLoadError &combined) {
        const std::vector<std::exception_ptr> failures = combined.failures();
        // all_of is true for an empty list, so a combined error without failures is excluded
        // explicitly.
        return !failures.empty() && std::all_of(failures.begin(), failures.end(), &RetryPolicy::isStateError);
    } catch (...) {
        return false;
    }
}

} // namespace movra::platform
