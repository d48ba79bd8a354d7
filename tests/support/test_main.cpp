#include "tests/support/case_time_limit.h"

#include <QGuiApplication>
#include <gmock/gmock.h>

#include <memory>

// Every test executable runs inside a Qt application, so that event loops,
// timers, networking and coroutines behave as in the application.
// CTest runs one test suite per process (cmake/TestSuites.cmake); a run in
// which every case skipped itself ends with 77, which CTest counts as skipped.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);

    std::unique_ptr<movra::test::CaseTimeLimit> limit;
    auto &listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (const auto seconds = movra::test::CaseTimeLimit::fromEnvironment(); seconds.count() > 0) {
        limit = std::make_unique<movra::test::CaseTimeLimit>(seconds);
        listeners.Append(limit.get());
    }
    const int result = RUN_ALL_TESTS();
    if (limit)
        listeners.Release(limit.get());

    const auto *unit = ::testing::UnitTest::GetInstance();
    if (result == 0 && unit->test_to_run_count() > 0 && unit->skipped_test_count() == unit->test_to_run_count())
        return 77;
    return result;
}
