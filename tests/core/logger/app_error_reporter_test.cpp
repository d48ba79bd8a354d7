/*
 * Follows an error from the exception to the messages sent over the Umeng channel. Text limiting,
 * context cleaning and property building are checked as plain functions; after that the fixture
 * answers the channel itself and records the calls that report() makes. Sending depends on
 * UmengService, a shared instance that a test has to initialise with the fixture's messenger and
 * that TearDown resets.
 */
#include "core/config/app_config.h"
#include "core/device/app_package_info_service.h"
#include "core/logger/app_error_reporter.h"
#include "core/logger/app_log_collector.h"
#include "core/logger/umeng_service.h"
#include "core/network/response_error.h"
#include "platform/channels/local_messenger.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

using platform::Json;

QString repeat(const char *unit, int times)
{
    return QString::fromUtf8(unit).repeated(times);
}

TEST(AppErrorReporterTest, LimitCutsBeyondTwoHundredCharacters)
{
    const QString ellipsis = QString(QChar(0x2026));
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {"", ""},
        {repeat("a", 200), repeat("a", 200)},
        {repeat("a", 201), repeat("a", 200) + ellipsis},
        {repeat("错", 201), repeat("错", 200) + ellipsis},
        // characters, not UTF-16 units: 200 emoji stay whole
        {repeat("😀", 200), repeat("😀", 200)},
        {repeat("😀", 201), repeat("😀", 200) + ellipsis},
    };
    // The ellipsis comes on top of the 200 characters, so a cut text has 201. An emoji takes two
    // UTF-16 units: 200 of them have a size() of 400 and still must not be cut, nor may a cut
    // split a pair.
    for (const auto &c : cases)
        EXPECT_EQ(AppErrorReporter::_limit(c.in), c.out) << c.in.size();
}

TEST(AppErrorReporterTest, SanitizeDropsAbsentKeepsNumbersAndTextsTheRest)
{
    const Json context = {
        {"absent", nullptr},
        {"count", 3},
        {"ratio", 0.5},
        {"flag", false},
        {"name", "unit"},
        {"list", {1, "a"}},
        {"long", repeat("x", 250).toStdString()},
    };
    // The null entry disappears instead of being sent as null. Numbers and the bool keep their
    // type, the list turns into a string holding its JSON, and the 250 letters shrink to 200 plus
    // the ellipsis.
    const Json expected = {
        {"count", 3},
        {"ratio", 0.5},
        {"flag", false},
        {"name", "unit"},
        {"list", R"([1,"a"])"},
        {"long", (repeat("x", 200) + QChar(0x2026)).toStdString()},
    };
    EXPECT_EQ(AppErrorReporter::_sanitize(context).dump(), expected.dump());
}

TEST(AppErrorReporterTest, PropertiesInOrderContextReplacingInPlace)
{
    // The loader is static and may still be set by another test; with an empty one app_version is
    // expected to be an empty string.
    AppPackageInfoService::setLoader({});
    const auto error = std::make_exception_ptr(ResponseError(ResponseBase{500, "服务繁忙"}));
    // The context is laid over the fixed properties: its "stage" replaces "bootstrap" where that
    // already stands, and the new key "step" is added at the end.
    const Json properties =
        AppErrorReporter::buildProperties(error, "app", "bootstrap", {{"stage", "override"}, {"step", 4}});
    const Json expected = {
        {"feature", "app"},
        {"stage", "override"},
        {"error_type", "movra::core::ResponseError"},
        {"error_message", "[500] 服务繁忙"},
        {"app_version", ""},
        {"env", appEnvText(AppConfig::env()).toStdString()},
        {"platform", "windows"},
        {"step", 4},
    };
    EXPECT_EQ(properties.dump(), expected.dump());
}

class ReporterChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A call is recorded before it is answered, so a rejected one still counts in calls_. An
        // empty failWith_ means success.
        messenger_.setHandler(
            UmengService::kChannel,
            [this](const platform::MethodCall &call, platform::MethodReply reply) {
                calls_.push_back({call.method, call.arguments});
                if (failWith_.empty())
                    reply.success();
                else
                    reply.error(failWith_);
            },
            this);
    }
    // The service outlives messenger_, whose address a test may have given it, so it is reset
    // before the fixture goes away.
    void TearDown() override { UmengService::instance().setInitialized(nullptr); }

    platform::LocalMessenger messenger_;
    std::vector<std::pair<std::string, Json>> calls_;
    std::string failWith_;
};

TEST_F(ReporterChannelTest, InactiveServiceSendsNothing)
{
    // Stops the test if the service is still active: it could then be sending elsewhere, and an
    // empty calls_ would prove nothing.
    ASSERT_FALSE(UmengService::instance().isInitialized());
    AppErrorReporter::report(std::make_exception_ptr(std::runtime_error("boom")), "trace", "app", "uncaught");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(ReporterChannelTest, InitialisedServiceGetsTheEventAndTheErrorLog)
{
    UmengService::instance().setInitialized(&messenger_);
    const auto error = std::make_exception_ptr(std::runtime_error("boom"));
    AppErrorReporter::report(error, "at main", "app", "uncaught", {{"route", "/wordbook"}});
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].first, "onEvent");
    EXPECT_EQ(calls_[0].second["name"], "app_error");
    EXPECT_EQ(calls_[0].second["properties"].dump(),
              AppErrorReporter::buildProperties(error, "app", "uncaught", {{"route", "/wordbook"}}).dump());
    EXPECT_EQ(calls_[1].first, "reportError");
    // The log text is feature/stage, the error's message, then the trace on a line of its own.
    EXPECT_EQ(calls_[1].second["message"], "app/uncaught boom\nat main");

    // A failing channel ends in a debug line, never in an exception.
    failWith_ = "rejected";
    calls_.clear();
    const ScopedAppLogCapture log;
    EXPECT_NO_THROW(AppErrorReporter::report(error, {}, "app", "uncaught"));
    // The rejected event ends the report, so the reportError call that came second above is not
    // made.
    EXPECT_EQ(calls_.size(), 1u);
    const QStringList lines = log.messages();
    EXPECT_EQ(lines.filter(QStringLiteral("AppErrorReporter failed: ")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("AppErrorReporter failed: ")).value(0).contains(QStringLiteral("rejected")))
        << lines.join(u'\n').toStdString();
}

} // namespace
} // namespace movra::core
