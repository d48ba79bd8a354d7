/*
 * Checks runAndReport, which runs a task to its end, hands a thrown exception to a FailureReport
 * and keeps it from whoever awaits the run. It accepts either a task or a callable that starts
 * one. The tests drop the returned run or watch it, move a FakeClock past the 50 ms sleep and look
 * at the collected reports.
 */
#include "platform/async/run_and_report.h"

#include "platform/async/async.h"
#include "tests/platform/async/probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

struct ReportedError : std::runtime_error
{
    ReportedError() : std::runtime_error("reported") {}
};

QCoro::Task<int> waitThen(bool fail)
{
    co_await sleep(50ms);
    if (fail)
        throw ReportedError();
    co_return 7;
}

class RunAndReportTest : public ::testing::Test
{
protected:
    FakeClock clock;
    ScopedClock useClock{clock};
    std::vector<std::exception_ptr> reports;
    // Captures the fixture, so a run using it has to end before the test does. The stored
    // exception_ptr keeps the exception alive to be rethrown later.
    FailureReport report = [this](std::exception_ptr error) { reports.push_back(std::move(error)); };
};

TEST_F(RunAndReportTest, ADroppedTaskRunsOnAndReportsOnlyItsFailure)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "succeeding");
        reports.clear();
        runAndReport(waitThen(fail), report);
        EXPECT_TRUE(reports.empty());
        clock.advance(50ms);
        ASSERT_EQ(reports.size(), fail ? 1u : 0u);
        if (fail) {
            EXPECT_THROW(std::rethrow_exception(reports.front()), ReportedError);
        }
    }
}

TEST_F(RunAndReportTest, TheRunNeverThrowsToItsAwaiter)
{
    Probe<void> withoutReport;
    watch(runAndReport(waitThen(true)), withoutReport);
    Probe<void> withReport;
    watch(runAndReport(waitThen(true), report), withReport);
    clock.advance(50ms);
    for (const Probe<void> *probe : {&withoutReport, &withReport}) {
        EXPECT_TRUE(probe->done);
        EXPECT_FALSE(probe->error);
    }
    // Both runs failed, but only the second was given a report.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(RunAndReportTest, AStarterThatThrowsIsReportedAndItsCapturesLastToTheEnd)
{
    // Throws before any suspension, so the report is there without moving the clock.
    runAndReport([]() -> QCoro::Task<void> { throw ReportedError(); }, report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(reports.front()), ReportedError);

    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watched = held;
    // The lambda is a temporary, so only the run can keep its capture alive during the sleep; the
    // weak pointer shows that it does, and that it lets go at the end.
    runAndReport([held = std::move(held)]() -> QCoro::Task<void> { co_await sleep(50ms); }, report);
    EXPECT_FALSE(watched.expired());
    clock.advance(50ms);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
} // namespace movra::platform
