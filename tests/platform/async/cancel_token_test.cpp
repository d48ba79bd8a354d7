/*
 * Checks CancelToken with plain counters and call lists, without a clock or coroutines. onCancel
 * registers a callback and returns a Subscription that keeps it registered; cancel() on one copy
 * reaches callbacks added through another and calls them before it returns. The tests therefore
 * hold each Subscription in a variable, since dropping it would remove the callback.
 */
#include "platform/async/cancel_token.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace movra::platform {
namespace {

TEST(CancelTokenTest, CopiesShareOneFlagAndCallbacksRunOnceInOrder)
{
    CancelToken token;
    const CancelToken copy = token;
    std::vector<int> calls;
    auto first = copy.onCancel([&] { calls.push_back(1); });
    auto second = token.onCancel([&] { calls.push_back(2); });
    EXPECT_FALSE(copy.isCancelled());
    EXPECT_NO_THROW(copy.throwIfCancelled());

    token.cancel();
    token.cancel();
    // Cancels through a temporary copy. After three cancels the list is still {1, 2}, so no copy
    // repeats the callbacks.
    CancelToken(copy).cancel();

    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(copy.isCancelled());
    EXPECT_THROW(copy.throwIfCancelled(), CancelledError);
    EXPECT_TRUE(token == copy);
    EXPECT_FALSE(token == CancelToken());
}

TEST(CancelTokenTest, SubscribingToACancelledTokenCallsAtOnce)
{
    CancelToken token;
    token.cancel();
    int calls = 0;
    auto subscription = token.onCancel([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    token.cancel();
    EXPECT_EQ(calls, 1);
}

TEST(CancelTokenTest, DroppedSubscriptionsAreNotCalled)
{
    CancelToken token;
    int calls = 0;
    {
        auto gone = token.onCancel([&] { calls += 100; });
    }
    auto reset = token.onCancel([&] { calls += 10; });
    reset.reset();
    auto moved = token.onCancel([&] { calls += 1; });
    // Moving hands the registration over, and the emptied source must not end it. Only this
    // callback adds to calls, giving 1 and not 111.
    CancelToken::Subscription target = std::move(moved);

    token.cancel();
    EXPECT_EQ(calls, 1);
}

TEST(CancelTokenTest, CallbackMayDropALaterSubscription)
{
    CancelToken token;
    // Optional, so the first callback can destroy this subscription while cancel() is still
    // working through the callbacks.
    std::optional<CancelToken::Subscription> later;
    std::vector<int> calls;
    auto first = token.onCancel([&] {
        calls.push_back(1);
        later.reset();
    });
    later = token.onCancel([&] { calls.push_back(2); });

    token.cancel();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(CancelTokenTest, SubscriptionMayOutliveItsToken)
{
    int calls = 0;
    CancelToken::Subscription subscription;
    {
        CancelToken token;
        subscription = token.onCancel([&] { ++calls; });
    }
    subscription.reset();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace movra::platform
