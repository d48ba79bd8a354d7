/*
 * Checks the awaitable helpers sleep, withTimeout, firstOf and runOnWorker. The timer tests
 * install a FakeClock through a fixture, start a task with watch, move the clock by hand and read
 * the Probe to see how far the task has come. Delays there cost no real time, so an edge such as
 * 99 ms against 100 ms can be tested exactly. The runOnWorker tests use real threads and block in
 * QCoro::waitFor until the task ends.
 */
#include "platform/async/async.h"

#include "tests/platform/async/probe.h"
#include "tests/support/test_support.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

// Carries a number besides its message, so a test can see that the exception's own data arrives: a
// 5 thrown on a worker is read back through left.
struct QuotaError : std::runtime_error
{
    explicit QuotaError(int left) : std::runtime_error("quota"), left(left) {}
    int left;
};

class FakeClockTest : public ::testing::Test
{
protected:
    FakeClock clock;
    // Declared after clock because members are destroyed in reverse order: the override has to end
    // while the clock it refers to still exists.
    ScopedClock useClock{clock};
};

using SleepTest = FakeClockTest;

TEST_F(SleepTest, CompletesWhenTheDelayHasPassed)
{
    Probe<void> probe;
    watch(sleep(100ms), probe);
    clock.advance(99ms);
    EXPECT_FALSE(probe.done);
    // 99 + 1 = 100: the timer is due exactly at its delay, not one step after it.
    clock.advance(1ms);
    EXPECT_TRUE(probe.done);
    EXPECT_FALSE(probe.error);
}

TEST_F(SleepTest, CancelledTokenThrowsAndLeavesNoTimer)
{
    struct Case
    {
        const char *name;
        bool cancelFirst;
    };
    for (const Case c : {Case{"before the wait", true}, Case{"during the wait", false}}) {
        SCOPED_TRACE(c.name);
        CancelToken token;
        if (c.cancelFirst)
            token.cancel();
        Probe<void> probe;
        watch(sleep(100ms, token), probe);
        // In the first case the task has already failed by now and the cancel below is a repeat;
        // in the second the sleep still has 90 ms to go.
        clock.advance(10ms);
        token.cancel();
        EXPECT_TRUE(probe.done);
        EXPECT_TRUE(probe.failedWith<CancelledError>());
        // Zero shows that cancelling took the timer off the clock, instead of leaving it to fire
        // at 100 ms.
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

TEST_F(SleepTest, CancelFromAnotherThreadResumesOnTheSleepersThread)
{
    CancelToken token;
    Probe<void> probe;
    QThread *resumedOn = nullptr;
    // The lambda captures nothing and takes its data as parameters, since a coroutine keeps its
    // parameters in its frame but not the captures of its lambda. resumedOn is still a reference,
    // so that local has to outlive the task.
    auto sleeper = [](CancelToken token, QThread *&resumedOn) -> QCoro::Task<void> {
        try {
            co_await sleep(1h, token);
        } catch (...) {
            resumedOn = QThread::currentThread();
            // The catch only notes the thread; rethrowing lets the probe see the CancelledError.
            throw;
        }
    };
    watch(sleeper(token, resumedOn), probe);

    std::unique_ptr<QThread> canceller(QThread::create([token]() mutable { token.cancel(); }));
    canceller->start();
    // Waiting blocks this thread without running its events. Once it returns, cancel() is over,
    // yet a resume queued for this thread cannot have run; that takes the runUntil below.
    ASSERT_TRUE(canceller->wait(5000));
    EXPECT_FALSE(probe.done); // not resumed on the cancelling thread

    ASSERT_TRUE(movra::test::runUntil([&] { return probe.done; }));
    EXPECT_TRUE(probe.failedWith<CancelledError>());
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// finished is raised after the sleep, so it shows a task reaching its end even when nobody
// receives the value. The pointer has to stay valid as long as the task, which can be longer than
// its waiter; null means no counting.
QCoro::Task<int> valueAfter(Millis delay, int value, int *finished = nullptr)
{
    co_await sleep(delay);
    if (finished)
        ++*finished;
    co_return value;
}

QCoro::Task<int> failAfter(Millis delay)
{
    co_await sleep(delay);
    throw QuotaError(3);
}

using WithTimeoutTest = FakeClockTest;

TEST_F(WithTimeoutTest, TaskFinishingFirstGivesItsValueAndStopsTheTimer)
{
    Probe<int> probe;
    watch(withTimeout(valueAfter(50ms, 7), 100ms), probe);
    clock.advance(50ms);
    ASSERT_TRUE(probe.done);
    EXPECT_EQ(probe.value, 7);
    // The limit had 50 ms left when the value came; zero timers means it was stopped and not left
    // to run out.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(WithTimeoutTest, LimitPassingFirstThrowsAndDropsTheLateResult)
{
    // Lives outside the inner block because the task writes to it at 200 ms, when the probe is
    // already destroyed.
    int finished = 0;
    {
        Probe<int> probe;
        watch(withTimeout(valueAfter(200ms, 7, &finished), 100ms), probe);
        clock.advance(100ms);
        ASSERT_TRUE(probe.done);
        EXPECT_TRUE(probe.failedWith<TimeoutError>());
        EXPECT_EQ(finished, 0);
    }
    // The task runs on to its end after its waiter and probe are gone.
    clock.advance(100ms);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(WithTimeoutTest, TaskErrorsPropagateWithTheirType)
{
    Probe<int> probe;
    watch(withTimeout(failAfter(10ms), 100ms), probe);
    clock.advance(10ms);
    ASSERT_TRUE(probe.done);
    EXPECT_TRUE(probe.failedWith<QuotaError>());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(WithTimeoutTest, FinishedTaskWinsEvenAgainstAZeroLimit)
{
    auto ready = []() -> QCoro::Task<std::string> { co_return "ready"; };
    Probe<std::string> probe;
    // A QCoro task starts running when it is called, so ready() has its value before withTimeout
    // looks at it, and the clock need not move.
    watch(withTimeout(ready(), 0ms), probe);
    EXPECT_TRUE(probe.done);
    EXPECT_EQ(probe.value, "ready");
    EXPECT_EQ(clock.pendingTimers(), 0);

    Probe<void> voidProbe;
    watch(withTimeout(sleep(10ms), 0ms), voidProbe);
    // Moving by zero fires what is already due: the 0 ms limit expires while the sleep has 10 ms
    // left.
    clock.advance(0ms);
    EXPECT_TRUE(voidProbe.failedWith<TimeoutError>());
    clock.advance(10ms); // the sleep ends late, unseen
    EXPECT_EQ(clock.pendingTimers(), 0);
}

using FirstOfTest = FakeClockTest;

TEST_F(FirstOfTest, EarlierTaskWinsAndTheLoserRunsOnUnseen)
{
    struct Case
    {
        const char *name;
        Millis firstDelay;
        Millis secondDelay;
        int expected;
    };
    for (const Case c : {Case{"first ends first", 10ms, 50ms, 1}, Case{"second ends first", 50ms, 10ms, 2}}) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        Probe<int> probe;
        watch(firstOf(valueAfter(c.firstDelay, 1, &finished), valueAfter(c.secondDelay, 2, &finished)), probe);
        clock.advance(10ms);
        ASSERT_TRUE(probe.done);
        EXPECT_EQ(probe.value, c.expected);
        EXPECT_EQ(finished, 1);
        // 10 + 40 = 50 ms, the slower delay in both cases. The loser ends here, so finished goes
        // to 2 while the probe keeps the winner's value.
        clock.advance(40ms);
        EXPECT_EQ(finished, 2);
        EXPECT_EQ(probe.value, c.expected);
    }
}

TEST_F(FirstOfTest, AnErrorEndingFirstWinsAndALateErrorIsDropped)
{
    Probe<int> failing;
    watch(firstOf(failAfter(10ms), valueAfter(20ms, 7)), failing);
    clock.advance(10ms);
    EXPECT_TRUE(failing.failedWith<QuotaError>());

    Probe<int> winning;
    watch(firstOf(valueAfter(10ms, 7), failAfter(20ms)), winning);
    // One step covers both ends: the value 7 arrives at 10 ms, and the QuotaError at 20 ms finds
    // the result already decided.
    clock.advance(20ms);
    EXPECT_EQ(winning.value, 7);
    EXPECT_FALSE(winning.error);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FirstOfTest, BothReadyGivesTheFirst)
{
    auto ready = [](int value) -> QCoro::Task<int> { co_return value; };
    Probe<int> probe;
    // Both tasks are complete before firstOf can wait, so argument order, not time, settles the
    // tie.
    watch(firstOf(ready(1), ready(2)), probe);
    EXPECT_TRUE(probe.done);
    EXPECT_EQ(probe.value, 1);
}

// Real worker threads: these use the system clock and the event loop.
TEST(RunOnWorkerTest, RunsOnAWorkerAndResumesOnTheCallingThread)
{
    QThread *const caller = QThread::currentThread();
    auto job = [caller]() -> QCoro::Task<bool> {
        QThread *workedOn = nullptr;
        // Capturing the local by reference works because it lives in the coroutine's frame, which
        // stays suspended here until the worker is done.
        const int value = co_await runOnWorker([&workedOn] {
            workedOn = QThread::currentThread();
            return 41 + 1;
        });
        // Folds three checks into one result: the work's value came back, it ran on a thread other
        // than the caller, and the code after co_await is on the caller again.
        co_return value == 42 && workedOn && workedOn != caller && QThread::currentThread() == caller;
    };
    EXPECT_TRUE(QCoro::waitFor(job()));
}

TEST(RunOnWorkerTest, RethrowsTheWorkersExceptionWithItsType)
{
    auto job = []() -> QCoro::Task<int> {
        try {
            co_await runOnWorker([]() -> std::string { throw QuotaError(5); });
        } catch (const QuotaError &error) {
            co_return error.left;
        }
        // Reached only if nothing was thrown; -1 cannot be mistaken for the expected 5.
        co_return -1;
    };
    EXPECT_EQ(QCoro::waitFor(job()), 5);
}

TEST(RunOnWorkerTest, VoidWorkCompletesAfterItsSideEffectOrRethrows)
{
    std::atomic<int> counter = 0;
    QCoro::waitFor(runOnWorker([&counter] { counter = 9; }));
    EXPECT_EQ(counter, 9);

    // QCoro::waitFor never returns from a task that throws, so catch inside.
    auto job = []() -> QCoro::Task<bool> {
        try {
            co_await runOnWorker([] { throw QuotaError(0); });
        } catch (const QuotaError &) {
            co_return true;
        }
        co_return false;
    };
    EXPECT_TRUE(QCoro::waitFor(job()));
}

} // namespace
} // namespace movra::platform
