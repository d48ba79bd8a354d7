/*
 * Tests the bounded in-memory log and the application logging that feeds it. The second test
 * installs its own Qt message handler, starts AppLog on top and then compares what was collected
 * with what reached that handler. The handler has to be in place before AppLog::init, which passes
 * lines on to the output it finds.
 */
#include "core/config/app_config.h"
#include "core/logger/app_log.h"
#include "core/logger/app_log_collector.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

TEST(AppLogCollectorTest, KeepsTheLastEntriesInOrder)
{
    AppLogCollector collector(3);
    int added = 0;
    QObject::connect(&collector, &AppLogCollector::entryAdded, [&] { ++added; });
    for (int i = 1; i <= 5; ++i)
        collector.add(QtWarningMsg, "movra.test", QString::number(i));
    QStringList kept;
    for (const auto &entry : collector.entries())
        kept << entry.message;
    // With room for 3, entries 1 and 2 fall out at the front, yet entryAdded has fired for all 5.
    EXPECT_EQ(kept, QStringList({"3", "4", "5"}));
    EXPECT_EQ(added, 5);
    EXPECT_EQ(collector.count(), 3);
    EXPECT_TRUE(collector.lines().last().endsWith(" W [movra.test] 5")) << collector.lines().last().toStdString();
}

// Whichever environment this build has: develop collects redacted lines of
// every category, product writes nothing at all.
TEST(AppLogTest, DevelopCollectsRedactedLinesProductNone)
{
    // Static because the handler must be a plain function pointer, so its lambda cannot capture a
    // local list.
    static QStringList passedOn;
    passedOn.clear();
    const QtMessageHandler outer = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { passedOn << message; });

    AppLog::init();
    AppLog::info("login phone=13812345678 token=abc");
    AppLog::error("request failed", std::make_exception_ptr(std::runtime_error("boom")), "at frame 1");
    qWarning("plain Qt line sign=FFEE");

    if (AppConfig::isProduction()) {
        EXPECT_FALSE(AppLog::isEnabled());
        EXPECT_EQ(AppLogCollector::instance(), nullptr);
        EXPECT_EQ(passedOn, QStringList({"plain Qt line sign=FFEE"}));
    } else {
        ASSERT_NE(AppLogCollector::instance(), nullptr);
        const auto entries = AppLogCollector::instance()->entries();
        ASSERT_GE(entries.size(), 3);
        // Other code may have logged before, so the three lines written above are looked for at
        // the end.
        const auto last = entries.mid(entries.size() - 3);
        // The time cannot be known beforehand, so the expected entry borrows the actual one.
        EXPECT_EQ(last[0], (AppLogEntry{last[0].timeMs, QtInfoMsg, "movra.app", "login phone=138****5678 token=***"}));
        EXPECT_EQ(last[1].level, QtCriticalMsg);
        EXPECT_EQ(last[1].message, "request failed\nstd::runtime_error: boom\nat frame 1");
        EXPECT_EQ(last[2].message, "plain Qt line sign=***");
        // The earlier output receives the redacted lines too.
        EXPECT_FALSE(passedOn.join('\n').contains("13812345678"));
    }
    qInstallMessageHandler(outer);
}

} // namespace
} // namespace movra::core
