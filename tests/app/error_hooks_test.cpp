/*
 * Checks how error reporters chain with handlers that were set earlier. Each test sets a handler,
 * installs a reporter that writes its arguments into calls_, triggers an error and compares the
 * order of the entries. The hooks are static state, so they are reset after each test.
 */
#include "app/error_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::app {
namespace {

class ErrorHooksTest : public ::testing::Test
{
protected:
    void TearDown() override { ErrorHooks::resetForTests(); }

    ErrorHooks::Reporter recorder()
    {
        return [this](std::exception_ptr, const QString &, const QString &feature, const QString &stage,
                      const QString &library) {
            calls_.push_back("report " + feature.toStdString() + " " + stage.toStdString() + " " +
                             library.toStdString());
        };
    }

    std::vector<std::string> calls_;
};

TEST_F(ErrorHooksTest, ViewErrorsReachTheEarlierHookFirst)
{
    // Must be set before installReporters, which is what makes it the earlier hook.
    ErrorHooks::setViewErrorHook([this](const ViewErrorDetails &) { calls_.push_back("previous"); });
    ErrorHooks::installReporters(recorder());
    ErrorHooks::reportViewError({std::make_exception_ptr(std::runtime_error("x")), {}, QStringLiteral("Page.qml")});
    EXPECT_EQ(calls_, (std::vector<std::string>{"previous", "report app view_framework Page.qml"}));
}

TEST_F(ErrorHooksTest, UncaughtErrorsAreNeverHandled)
{
    ErrorHooks::setUncaughtHandler([this](std::exception_ptr, const QString &) {
        // Claims the error as handled, yet the dispatch below must still return false.
        calls_.push_back("previous");
        return true;
    });
    ErrorHooks::installReporters(recorder());
    EXPECT_FALSE(ErrorHooks::dispatchUncaught(std::make_exception_ptr(std::runtime_error("x"))));
    // The order is the reverse of view errors: the report comes first. The trailing space is there
    // because the library is empty.
    EXPECT_EQ(calls_, (std::vector<std::string>{"report app uncaught ", "previous"}));

    // Drops the earlier handler too, so the second dispatch leaves just the report.
    ErrorHooks::resetForTests();
    calls_.clear();
    ErrorHooks::installReporters(recorder());
    EXPECT_FALSE(ErrorHooks::dispatchUncaught(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_EQ(calls_.size(), 1u);
}

} // namespace
} // namespace movra::app
