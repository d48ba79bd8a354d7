/*
 * Checks Debouncer, which starts an action at once and drops further calls while that action runs
 * or until the duration, counted from its start, has passed. A table-driven test plays timed calls
 * on a FakeClock and compares which actions ran. Separate tests cover a throwing action, dispose()
 * and a debouncer destroyed before its action ends. The quiet period and the actions' sleeps share
 * the fake clock, so pendingTimers() counts both.
 */
#include "platform/async/debouncer.h"

#include "platform/async/async.h"
#include "tests/platform/async/probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

struct SubmitError : std::runtime_error
{
    SubmitError() : std::runtime_error("submit failed") {}
};

// One call of run(): when it is made (ms after the start), how long its
// action takes, and whether the action should go ahead.
struct Call
{
    qint64 at;
    Millis takes;
    bool runs;
};

struct DebounceCase
{
    const char *name;
    Millis duration;
    std::vector<Call> calls;
};

class DebouncerTest : public ::testing::TestWithParam<DebounceCase>
{
protected:
    FakeClock clock;
    ScopedClock useClock{clock};
};

TEST_P(DebouncerTest, RunsOnlyTheCallsOnTheLeadingEdge)
{
    const DebounceCase &c = GetParam();
    Debouncer debouncer(c.duration);
    const qint64 t0 = clock.monotonicMs();
    std::vector<bool> ran(c.calls.size(), false);
    // Sized once and never grown, because each watch coroutine keeps a reference to its element
    // until the task ends.
    std::vector<Probe<void>> probes(c.calls.size());

    for (size_t i = 0; i < c.calls.size(); ++i) {
        // Moves by the difference to the call's time, so the calls of a case must be listed in
        // rising order: from 100 to 299 the step is 199 ms.
        clock.advance(Millis(t0 + c.calls[i].at - clock.monotonicMs()));
        const Millis takes = c.calls[i].takes;
        // ran[i] is set before the sleep, so it tells that the action started, not that it ended.
        watch(debouncer.run([&ran, i, takes]() -> QCoro::Task<void> {
                  ran[i] = true;
                  co_await sleep(takes);
              }),
              probes[i]);
        // A call that runs may still be sleeping here, so its probe is read only after the last
        // advance.
        if (!c.calls[i].runs) {
            EXPECT_TRUE(probes[i].done) << "a dropped call completes at once: call " << i;
        }
    }
    clock.advance(1h);

    for (size_t i = 0; i < c.calls.size(); ++i) {
        EXPECT_EQ(ran[i], c.calls[i].runs) << "call " << i;
        EXPECT_TRUE(probes[i].done) << "call " << i;
        EXPECT_FALSE(probes[i].error) << "call " << i;
    }
    EXPECT_FALSE(debouncer.isRunning());
}

// In the second case the call at 500 is past the 300 ms but the action runs until 1000, so it is
// dropped; at 1000 the action has just ended and the next call runs. In the third, the call at 500
// runs although the first action ended at 100, as the duration counts from the start.
INSTANTIATE_TEST_SUITE_P(
    Table, DebouncerTest,
    ::testing::Values(
        DebounceCase{"ThreeCallsWithinTheDurationRunOnlyTheFirst", 300ms,
                     {{0, 0ms, true}, {100, 0ms, false}, {299, 0ms, false}}},
        DebounceCase{"CallAfterTheDurationWhileTheFirstRunsIsDropped", 300ms,
                     {{0, 1000ms, true}, {500, 0ms, false}, {1000, 0ms, true}}},
        DebounceCase{"CallsOneDurationApartAllRun", 500ms,
                     {{0, 100ms, true}, {500, 100ms, true}, {1000, 0ms, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

class DebouncerFailureTest : public ::testing::Test
{
protected:
    FakeClock clock;
    ScopedClock useClock{clock};
};

TEST_F(DebouncerFailureTest, RethrowsTheErrorClearsRunningAndKeepsTheQuietPeriod)
{
    Debouncer debouncer(300ms);
    Probe<void> failed;
    watch(debouncer.run([]() -> QCoro::Task<void> {
              co_await sleep(50ms);
              throw SubmitError();
          }),
          failed);
    EXPECT_TRUE(debouncer.isRunning());
    clock.advance(50ms);
    EXPECT_TRUE(failed.failedWith<SubmitError>());
    EXPECT_FALSE(debouncer.isRunning());

    int runs = 0;
    auto count = [&runs]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    };
    Probe<void> withinDuration;
    // Made at 50 ms: the failed action no longer blocks it, but 250 of the 300 ms remain, so it is
    // dropped.
    watch(debouncer.run(count), withinDuration);
    EXPECT_EQ(runs, 0);

    clock.advance(250ms);
    Probe<void> afterDuration;
    watch(debouncer.run(count), afterDuration);
    EXPECT_EQ(runs, 1);
}

TEST_F(DebouncerFailureTest, DisposeEndsTheQuietPeriod)
{
    int runs = 0;
    auto count = [&runs]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    };
    Debouncer debouncer(1000ms);
    Probe<void> first, second;
    watch(debouncer.run(count), first);
    // The clock does not move between the two calls, so without this the second would fall into
    // the 1000 ms quiet period.
    debouncer.dispose();
    EXPECT_EQ(clock.pendingTimers(), 0);
    watch(debouncer.run(count), second);
    EXPECT_EQ(runs, 2);
}

TEST_F(DebouncerFailureTest, ActionMayOutliveTheDebouncer)
{
    Probe<void> probe;
    {
        Debouncer debouncer(300ms);
        watch(debouncer.run([]() -> QCoro::Task<void> { co_await sleep(100ms); }), probe);
    }
    EXPECT_EQ(clock.pendingTimers(), 1); // only the action's own sleep
    clock.advance(100ms);
    EXPECT_TRUE(probe.done);
}

} // namespace
} // namespace movra::platform
