/*
 * Checks the time limit by letting a child process overrun it, and the environment reader with
 * valid, malformed and absent values.
 */
#include "tests/support/case_time_limit.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <chrono>
#include <optional>
#include <thread>

namespace movra::test {
namespace {

TEST(CaseTimeLimitTest, EndsAStuckCaseNamingIt)
{
    // This style runs the test binary again for the child instead of carrying on from a bare fork,
    // which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CaseTimeLimit limit(std::chrono::seconds(1));
            limit.OnTestStart(*::testing::UnitTest::GetInstance()->current_test_info());
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        },
        ::testing::ExitedWithCode(124),
        "\\[  TIMEOUT \\] CaseTimeLimitTest\\.EndsAStuckCaseNamingIt did not end within 1 s");
}

TEST(CaseTimeLimitTest, ReadsWholePositiveSecondsOnly)
{
    // The run itself may be using this variable, so it is put back at the end; the optional keeps
    // "unset" apart from "set but empty".
    const std::optional<QByteArray> saved = qEnvironmentVariableIsSet("MOVRA_TEST_CASE_TIMEOUT")
        ? std::optional(qgetenv("MOVRA_TEST_CASE_TIMEOUT"))
        : std::nullopt;
    const struct
    {
        const char *value;
        long long seconds;
    } cases[] = {{nullptr, 0}, {"90", 90}, {"", 0}, {"abc", 0}, {"12x", 0}, {"0", 0}, {"-5", 0}};
    for (const auto &c : cases) {
        if (c.value)
            qputenv("MOVRA_TEST_CASE_TIMEOUT", c.value);
        else
            qunsetenv("MOVRA_TEST_CASE_TIMEOUT");
        EXPECT_EQ(CaseTimeLimit::fromEnvironment().count(), c.seconds) << (c.value ? c.value : "(unset)");
    }
    if (saved)
        qputenv("MOVRA_TEST_CASE_TIMEOUT", *saved);
    else
        qunsetenv("MOVRA_TEST_CASE_TIMEOUT");
}

} // namespace
} // namespace movra::test
