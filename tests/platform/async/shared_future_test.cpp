/*
 * Checks SharedFuture, which lets many waiters share one task's result, and SingleFlight, which
 * shares a load only while it is running. The loaders count their starts through a pointer, so a
 * test can tell a joined load from a new one. Waiters are attached before and after the FakeClock
 * reaches the load's end, and both values and exceptions have to reach them.
 */
#include "platform/async/shared_future.h"

#include "platform/async/async.h"
#include "tests/platform/async/probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

struct LoadError : std::runtime_error
{
    LoadError() : std::runtime_error("load failed") {}
};

class SharedFutureTest : public ::testing::Test
{
protected:
    FakeClock clock;
    ScopedClock useClock{clock};
};

// starts is raised before the sleep, so a second load would show at once, even unfinished. The
// pointer is used unchecked and must not be null.
QCoro::Task<std::string> loadAfter(Millis delay, std::string value, int *starts)
{
    ++*starts;
    co_await sleep(delay);
    co_return value;
}

QCoro::Task<std::string> failAfter(Millis delay, int *starts)
{
    ++*starts;
    co_await sleep(delay);
    throw LoadError();
}

// Records the order in which waiters resume.
QCoro::Task<void> awaitInto(SharedFuture<std::string> future, int id, std::vector<std::pair<int, std::string>> &log)
{
    // future is a by-value parameter, so the waiting coroutine holds its own copy and does not
    // depend on the caller's object.
    std::string value = co_await future.get();
    log.emplace_back(id, std::move(value));
}

TEST_F(SharedFutureTest, RunsOnceAndHandsTheValueToEveryWaiterInOrder)
{
    int starts = 0;
    SharedFuture<std::string> future(loadAfter(100ms, "units", &starts));
    EXPECT_TRUE(future.isValid());
    EXPECT_FALSE(future.isFinished());

    std::vector<std::pair<int, std::string>> log;
    // The returned tasks are dropped; the coroutines go on and write to log when the load ends, so
    // log has to outlive the advance below.
    for (int id = 1; id <= 3; ++id)
        awaitInto(future, id, log);
    EXPECT_TRUE(log.empty());

    clock.advance(100ms);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(future.isFinished());
    const std::vector<std::pair<int, std::string>> expected{{1, "units"}, {2, "units"}, {3, "units"}};
    EXPECT_EQ(log, expected);

    // A late waiter gets the stored value at once.
    Probe<std::string> late;
    watch(future.get(), late);
    EXPECT_TRUE(late.done);
    EXPECT_EQ(late.value, "units");
    EXPECT_EQ(starts, 1);
}

TEST_F(SharedFutureTest, SharesTheFailureWithEarlyAndLateWaiters)
{
    int starts = 0;
    SharedFuture<std::string> future(failAfter(10ms, &starts));
    Probe<std::string> early1, early2, late;
    watch(future.get(), early1);
    watch(future.get(), early2);
    clock.advance(10ms);
    // Asks after the load has failed; the clock does not move again, so the error must come from
    // the stored result.
    watch(future.get(), late);

    for (auto *probe : {&early1, &early2, &late}) {
        EXPECT_TRUE(probe->done);
        EXPECT_TRUE(probe->failedWith<LoadError>());
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(SharedFutureTest, OutlivesTheFutureObjectAndWorksForVoid)
{
    Probe<void> probe;
    {
        SharedFuture<void> future(sleep(10ms));
        // The future object is destroyed at the end of this block with the sleep still pending,
        // and the waiter must be resumed all the same.
        watch(future.get(), probe);
    }
    clock.advance(10ms);
    EXPECT_TRUE(probe.done);
    EXPECT_FALSE(probe.error);

    Probe<void> empty;
    // A default-constructed future has no task to wait for; awaiting it fails with a logic_error
    // instead of hanging.
    watch(SharedFuture<void>().get(), empty);
    EXPECT_TRUE(empty.failedWith<std::logic_error>());
}

TEST_F(SharedFutureTest, SingleFlightJoinsTheRunningLoadThenStartsAfresh)
{
    int starts = 0;
    SingleFlight<std::string> flight;
    std::vector<std::string> results{"first", "second"};
    // starts picks the text before loadAfter raises it, so the first load gives "first" and the
    // next "second"; the value tells which load a caller got.
    auto start = [&] { return loadAfter(50ms, results[size_t(starts)], &starts); };

    Probe<std::string> a, b;
    watch(flight.run(start), a);
    clock.advance(20ms);
    // Joins at 20 ms and gets its value at 50 ms, when the running load ends, not 50 ms after its
    // own call.
    watch(flight.run(start), b);
    EXPECT_TRUE(flight.isRunning());
    clock.advance(30ms);
    EXPECT_FALSE(flight.isRunning());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(a.value, "first");
    EXPECT_EQ(b.value, "first");

    Probe<std::string> c;
    watch(flight.run(start), c);
    clock.advance(50ms);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(c.value, "second");
}

TEST_F(SharedFutureTest, SingleFlightStartsAfreshAfterAFailure)
{
    int starts = 0;
    SingleFlight<std::string> flight;
    Probe<std::string> failed, retried;
    watch(flight.run([&] { return failAfter(10ms, &starts); }), failed);
    clock.advance(10ms);
    EXPECT_TRUE(failed.failedWith<LoadError>());
    EXPECT_FALSE(flight.isRunning());

    // Passes a different callable from the failed run; the flight is idle again, so this one is
    // started and starts reaches 2.
    watch(flight.run([&] { return loadAfter(10ms, "ok", &starts); }), retried);
    clock.advance(10ms);
    EXPECT_EQ(retried.value, "ok");
    EXPECT_EQ(starts, 2);
}

} // namespace
} // namespace movra::platform
