/*
 * Checks waitAll, which waits for every task and gives one Outcome per task, holding a value or an
 * error, in argument order. One set of four outcomes, two failed and two successful, is then
 * passed in changed orders to the helpers that turn failures back into exceptions.
 */
#include "platform/async/wait_all.h"

#include "platform/async/async.h"
#include "tests/platform/async/probe.h"

#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

struct Failed : std::runtime_error
{
    explicit Failed(const char *what) : std::runtime_error(what) {}
};

template<typename T>
QCoro::Task<T> after(Millis delay, T value)
{
    co_await sleep(delay);
    co_return value;
}

template<typename T>
QCoro::Task<T> failAfter(Millis delay, const char *what)
{
    // With no delay the coroutine never suspends, so the failure already exists when waitAll
    // receives the task.
    if (delay > 0ms)
        co_await sleep(delay);
    throw Failed(what);
}

// error must not be null, as rethrowing a null pointer is undefined. The text belongs to the
// exception, so use it while the outcome still holds that exception.
const char *messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Failed &failed) {
        return failed.what();
    } catch (...) {
        return "another error";
    }
}

class WaitAllTest : public ::testing::Test
{
protected:
    FakeClock clock;
    ScopedClock useClock{clock};
};

TEST_F(WaitAllTest, AnEarlyFailureWaitsForTheOthersAndEveryOutcomeKeepsItsPlace)
{
    using Outcomes = std::tuple<Outcome<int>, Outcome<QString>, Outcome<int>, Outcome<int>>;
    Probe<Outcomes> probe;
    watch(waitAll(failAfter<int>(0ms, "first"), after(30ms, QStringLiteral("second")), failAfter<int>(10ms, "third"),
                  after(20ms, 4)),
          probe);
    // At 20 ms three tasks have ended, two of them in failure; waitAll still has to wait for the
    // one due at 30.
    clock.advance(20ms);
    EXPECT_FALSE(probe.done); // the second still runs
    clock.advance(10ms);
    ASSERT_TRUE(probe.done);
    ASSERT_FALSE(probe.error);
    auto &[first, second, third, fourth] = *probe.value;
    EXPECT_STREQ(messageOf(first.error()), "first");
    EXPECT_EQ(second.value(), QStringLiteral("second"));
    EXPECT_STREQ(messageOf(third.error()), "third");
    EXPECT_EQ(fourth.value(), 4);

    // The first failure in the given order, not in time.
    try {
        // first failed at 0 ms and third at 10, but third is passed earlier, so its error is the
        // one thrown; fourth holds a value and is skipped.
        rethrowFirstFailure(fourth, third, first);
        ADD_FAILURE() << "nothing thrown";
    } catch (const Failed &failed) {
        EXPECT_STREQ(failed.what(), "third");
    }
    EXPECT_NO_THROW(rethrowFirstFailure(second, fourth));
    EXPECT_THROW(first.value(), Failed);

    // One error carrying every outcome, in the given order.
    try {
        throwIfAnyFailedAs("首页加载失败", second, third, fourth, first);
        ADD_FAILURE() << "nothing thrown";
    } catch (const CombinedLoadError &combined) {
        EXPECT_STREQ(combined.what(), "首页加载失败");
        // outcomes() has an entry per argument, null for a success, while failures() leaves the
        // nulls out. For this order it holds third and first, so index 1 is "first".
        ASSERT_EQ(combined.outcomes().size(), 4u);
        EXPECT_FALSE(combined.outcomes()[0]);
        EXPECT_STREQ(messageOf(combined.outcomes()[1]), "third");
        EXPECT_FALSE(combined.outcomes()[2]);
        EXPECT_STREQ(messageOf(combined.outcomes()[3]), "first");
        ASSERT_EQ(combined.failures().size(), 2u);
        EXPECT_STREQ(messageOf(combined.failures()[1]), "first");
    }
    EXPECT_NO_THROW(throwIfAnyFailed(second, fourth));
}

} // namespace
} // namespace movra::platform
