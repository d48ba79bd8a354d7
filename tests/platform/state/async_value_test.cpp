/*
 * Checks the rules of AsyncValue and RetryPolicy on plain values, without a container or a clock.
 * The AsyncValue tests cover which branch when() picks and what the accessors give when a value,
 * an error and a loading state are combined. The RetryPolicy tests ask for the delay before a
 * given retry, where an empty answer means giving up, and check which kinds of error are retried
 * at all.
 */
#include "platform/state/async_value.h"
#include "platform/state/retry_policy.h"

#include "platform/async/wait_all.h"
#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::platform {
namespace {

using IntValue = AsyncValue<int>;

// A type of its own lets a test see that value() rethrows the original exception. The non-ASCII
// text also checks that the message survives conversion to QString as UTF-8.
class OfflineError : public std::runtime_error
{
public:
    OfflineError() : std::runtime_error("网络不可用") {}
};

// Reduces when() to one string, so a table row can check both the branch taken and what was passed
// to it.
QString branch(const IntValue &value)
{
    return value.when([](const int &v) { return QStringLiteral("data %1").arg(v); },
                      [] { return QStringLiteral("loading"); },
                      [](const std::exception_ptr &, const QString &message) { return "error " + message; });
}

TEST(AsyncValueTest, WhenPicksTheBranchAPageShows)
{
    const auto failure = std::make_exception_ptr(OfflineError());
    const struct
    {
        IntValue value;
        QString expected;
    } cases[] = {
        {IntValue::loading(), "loading"},
        {IntValue::data(3), "data 3"},
        {IntValue::error(failure), "error 网络不可用"},
        // A refresh keeps showing what was there.
        {IntValue::data(3).asRefreshing(), "data 3"},
        {IntValue::error(failure).asRefreshing(), "error 网络不可用"},
        // An error after data still shows the error, keeping the value.
        {IntValue::error(failure, IntValue::data(3)), "error 网络不可用"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(branch(c.value), c.expected);
}

TEST(AsyncValueTest, ValueAccessFollowsTheState)
{
    const auto failure = std::make_exception_ptr(OfflineError());

    // Without a value, value() rethrows the stored error. While loading there is nothing to
    // rethrow, so it throws std::logic_error, and valueOrNull() gives nullptr instead of throwing.
    EXPECT_THROW(IntValue::error(failure).value(), OfflineError);
    EXPECT_THROW(IntValue::loading().value(), std::logic_error);
    EXPECT_EQ(IntValue::loading().valueOrNull(), nullptr);

    const auto kept = IntValue::error(failure, IntValue::data(5));
    EXPECT_TRUE(kept.hasValue());
    EXPECT_TRUE(kept.hasError());
    // A value kept from before the failure wins over rethrowing, although hasError() is true as
    // well.
    EXPECT_EQ(kept.value(), 5);
    EXPECT_EQ(kept.error(), failure);

    const auto refreshing = IntValue::data(5).asRefreshing();
    EXPECT_TRUE(refreshing.isLoading());
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_EQ(*refreshing.valueOrNull(), 5);
    // A first load has nothing to refresh, so loading alone does not count as refreshing.
    EXPECT_FALSE(IntValue::loading().isRefreshing());
}

// The delay is 200 ms doubled per earlier attempt. By default attempt 5 gives 200 * 32 = 6400 ms,
// which is the cap: attempt 9 would otherwise reach 102400 ms. Attempts count from 0, so a limit
// of 3 allows 0, 1 and 2.
TEST(RetryPolicyTest, ExponentialDelaysDoubleUpToTheCapAndStopAtTheLimit)
{
    const auto failure = std::make_exception_ptr(OfflineError());
    const auto threeTimes = RetryPolicy::exponential(3);
    EXPECT_EQ(threeTimes.delayFor(0, failure), Millis(200));
    EXPECT_EQ(threeTimes.delayFor(1, failure), Millis(400));
    EXPECT_EQ(threeTimes.delayFor(2, failure), Millis(800));
    EXPECT_EQ(threeTimes.delayFor(3, failure), std::nullopt);

    const auto standard = RetryPolicy::exponential();
    EXPECT_EQ(standard.delayFor(5, failure), Millis(6400));
    EXPECT_EQ(standard.delayFor(9, failure), Millis(6400));
    EXPECT_EQ(standard.delayFor(10, failure), std::nullopt);

    // Programming errors, subclasses included, are never retried.
    EXPECT_EQ(standard.delayFor(0, std::make_exception_ptr(std::invalid_argument("bad"))), std::nullopt);
    // A default-constructed policy retries nothing, not even a failure that the exponential one
    // accepts.
    EXPECT_EQ(RetryPolicy().delayFor(0, failure), std::nullopt);
}

TEST(RetryPolicyTest, ACombinedFailureIsRetriedUnlessEachOfItsFailuresIsNot)
{
    const auto typeError = std::make_exception_ptr(JsonTypeError("expected a text", "name"));
    const auto logicError = std::make_exception_ptr(std::logic_error("broken"));
    const auto offline = std::make_exception_ptr(OfflineError());
    const auto policy = RetryPolicy::exponential(3);
    const struct
    {
        const char *name;
        // One entry per combined load, with a null pointer for a load that succeeded. Successes
        // have no say in the decision: one retryable failure is enough for a retry, and nested
        // combined failures are judged by their contents.
        std::vector<std::exception_ptr> outcomes;
        bool retried;
    } cases[] = {
        {"one offline among successes", {nullptr, offline, nullptr}, true},
        {"offline beside malformed data", {typeError, offline, nullptr}, true},
        {"only malformed data and a broken invariant", {typeError, nullptr, logicError}, false},
        {"a combined failure inside, of malformed data", {std::make_exception_ptr(CombinedLoadError({typeError}))},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto combined = std::make_exception_ptr(CombinedLoadError(c.outcomes));
        EXPECT_EQ(policy.delayFor(0, combined).has_value(), c.retried);
        EXPECT_EQ(RetryPolicy::isStateError(combined), !c.retried);
    }
}

} // namespace
} // namespace movra::platform
