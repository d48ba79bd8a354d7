// The generation polling on a fake clock over a fake controller: no request
// at start, a busy tick skipped, the figure at 99 after 148.5 s, the
// time-out leaving no timer, a second start restarting all three timers,
// replies after a stop, restart or disposal dropped without a log line, and
// the unhandled-status and failure texts.

#include "features/wordbook/series_of_words/presentation/providers/generation_polling.h"

#include "core/logger/app_log_collector.h"
#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"

#include "platform/async/clock.h"
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <deque>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using namespace std::chrono_literals;

// A nullopt builds a reply without any status, which the polling must treat differently from
// status 0.
WordWritingArticleBean replyWithStatus(std::optional<qint64> status)
{
    WordWritingArticleBean reply;
    reply.articleStatus = status;
    return reply;
}

// The message is looked for in the log line of a failed poll, so the two texts belong together.
std::exception_ptr serverBusy()
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QStringLiteral("服务器繁忙");
    return std::make_exception_ptr(core::ResponseError(envelope));
}

// What a controller gives the polling: a percentage and an error text, held
// status requests and the statuses its reactions saw.
struct FakeController
{
    // Set to false, this plays the disposed controller: the polling itself is not stopped, it can
    // only ask.
    bool mounted = true;
    std::optional<qint64> percentage = 0;
    std::optional<QString> error;
    // One entry per request, the newest at the back. A deque leaves existing entries in place when
    // it grows, so a request still being awaited is not moved.
    std::deque<test::Deferred<WordWritingArticleBean>> asked;
    std::vector<qint64> reacted;
    int requests = 0;
    // When set, every request is answered at once with this status.
    std::optional<qint64> answerAtOnce;

    // The hooks capture `this`, so the fake must outlive the polling built from them and must not
    // be moved.
    GenerationPolling::Hooks hooks()
    {
        GenerationPolling::Hooks hooks;
        hooks.mounted = [this] { return mounted; };
        hooks.percentage = [this] { return percentage; };
        hooks.setPercentage = [this](qint64 value) { percentage = value; };
        hooks.setErrorMessage = [this](const QString &message) { error = message; };
        hooks.requestStatus = [this] {
            ++requests;
            asked.emplace_back();
            // The wait is taken before any answer, so the caller gets the same kind of task
            // whether the reply is held or given at once.
            auto waiting = asked.back().wait();
            if (answerAtOnce)
                asked.back().resolve(replyWithStatus(*answerAtOnce));
            return waiting;
        };
        const auto react = [this](WordWritingArticleBean reply) -> QCoro::Task<bool> {
            reacted.push_back(reply.statusOrMissing());
            co_return true;
        };
        // Only statuses 0 and 1 have a reaction; another value, or none, takes the unhandled path
        // tested at the end.
        hooks.reactions = {{0, react}, {1, react}};
        hooks.logName = QStringLiteral("SeriesDetailController._patchInfo");
        return hooks;
    }
};

class GenerationPollingTest : public ::testing::Test
{
protected:
    // Needs a request to have been made, since it answers the newest one.
    void answerLast(std::optional<qint64> status) { fake.asked.back().resolve(replyWithStatus(status)); }

    // The order of these members matters: the polling is destroyed first, then the fake its hooks
    // point to, and the clock that holds its timers last.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    FakeController fake;
    GenerationPolling polling{fake.hooks()};
};

TEST_F(GenerationPollingTest, NoRequestAtStartAndABusyTickIsSkipped)
{
    polling.start();
    EXPECT_EQ(clock.pendingTimers(), 3);
    clock.advance(9999ms);
    EXPECT_EQ(fake.requests, 0);
    // The figure gains one every 1.5 s, so 9.999 s make six full steps.
    EXPECT_EQ(fake.percentage, 6);
    clock.advance(1ms);
    EXPECT_EQ(fake.requests, 1);
    EXPECT_TRUE(polling.busy());

    // The ticks at 20 s and 30 s are dropped, not queued: after the answer, the next request goes
    // out with the tick at 40 s.
    clock.advance(20s); // two ticks while the first request is open
    EXPECT_EQ(fake.requests, 1);
    answerLast(0);
    EXPECT_EQ(fake.reacted, (std::vector<qint64>{0}));
    EXPECT_FALSE(polling.busy());
    clock.advance(10s);
    EXPECT_EQ(fake.requests, 2);
}

TEST_F(GenerationPollingTest, TheFigureStopsAt99AndTheTimeOutLeavesNoTimer)
{
    fake.answerAtOnce = 0;
    polling.start();
    clock.advance(148500ms);
    EXPECT_EQ(fake.percentage, 99);
    // One request every 10 s, from 10 s to 140 s, makes 14.
    EXPECT_EQ(fake.requests, 14);
    clock.advance(11500ms); // 160 s
    EXPECT_EQ(fake.percentage, 99);
    EXPECT_EQ(fake.requests, 16);
    EXPECT_EQ(clock.pendingTimers(), 2); // the progress timer is gone

    // This brings the clock to 299.999 s, with the 29th request at 290 s. At 300 s the time-out
    // wins over the poll due at the same moment, so the count stays at 29.
    clock.advance(139999ms);
    EXPECT_FALSE(fake.error);
    EXPECT_EQ(fake.requests, 29);
    clock.advance(1ms);
    EXPECT_EQ(fake.error, GenerationPolling::timeOutText());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_FALSE(polling.running());
    clock.advance(60s);
    EXPECT_EQ(fake.requests, 29);
}

TEST_F(GenerationPollingTest, ASecondStartRestartsAllThreeTimersAndDropsThePollInFlight)
{
    polling.start();
    clock.advance(10s);
    ASSERT_EQ(fake.requests, 1);
    clock.advance(5s);
    polling.start();
    fake.percentage = 0;
    // This answers the first run's request after the restart. Status 1 has a reaction, so an empty
    // list shows that the reply was dropped.
    answerLast(1);
    EXPECT_TRUE(fake.reacted.empty());
    EXPECT_EQ(clock.pendingTimers(), 3);

    clock.advance(9999ms);
    EXPECT_EQ(fake.requests, 1);
    clock.advance(1ms);
    EXPECT_EQ(fake.requests, 2); // not busy: the stop cleared the flag
    fake.answerAtOnce = 0;
    // answerAtOnce affects only later requests; the one already held needs its own answer, or the
    // polling would stay busy.
    answerLast(0);
    // The clock stands at 25 s, so this leads to 314.999 s, one millisecond short of 300 s after
    // the second start.
    clock.advance(300s - 10s - 1ms);
    EXPECT_FALSE(fake.error); // 300 s after the first start; the second counts from 15 s
    clock.advance(1ms);
    EXPECT_EQ(fake.error, GenerationPolling::timeOutText());
}

TEST_F(GenerationPollingTest, AReplyAfterAStopRestartOrDisposalChangesNothingAndLogsNothing)
{
    const struct
    {
        const char *name;
        std::function<void(GenerationPolling &, FakeController &)> interrupt;
        bool fails;
    } cases[] = {
        {"stopped, answered", [](auto &p, auto &) { p.stop(); }, false},
        {"stopped, failed", [](auto &p, auto &) { p.stop(); }, true},
        {"restarted, answered as written", [](auto &p, auto &) { p.start(); }, false},
        {"restarted, failed", [](auto &p, auto &) { p.start(); }, true},
        {"disposed, answered", [](auto &, auto &f) { f.mounted = false; }, false},
        {"disposed, failed", [](auto &, auto &f) { f.mounted = false; }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own controller, polling and log capture, but all of them share the
        // fixture's clock.
        FakeController host;
        GenerationPolling own(host.hooks());
        core::ScopedAppLogCapture log;
        own.start();
        clock.advance(10s);
        ASSERT_EQ(host.requests, 1);
        const auto before = host.percentage;
        c.interrupt(own, host);
        if (c.fails) {
            host.asked.back().fail(serverBusy());
        } else {
            host.asked.back().resolve(replyWithStatus(1));
        }
        EXPECT_TRUE(host.reacted.empty());
        EXPECT_FALSE(host.error);
        // Holds for the restarted cases too, so start() leaves the figure as it is.
        EXPECT_EQ(host.percentage, before);
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'|').toStdString();
        // Restarted and disposed cases may still have timers on the shared clock, which the next
        // case's advance would fire.
        own.stop();
    }
}

TEST_F(GenerationPollingTest, AnUnhandledStatusOrAFailedRequestStopsWithItsText)
{
    const struct
    {
        const char *name;
        std::optional<qint64> status;
        bool fails;
        QString text;
    } cases[] = {
        {"no article yet", 99, false, GenerationPolling::unhandledStatusText()},
        {"no status", std::nullopt, false, GenerationPolling::unhandledStatusText()},
        {"request failed", 0, true, GenerationPolling::pollFailedText()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeController host;
        GenerationPolling own(host.hooks());
        core::ScopedAppLogCapture log;
        own.start();
        clock.advance(10s);
        if (c.fails) {
            host.asked.back().fail(serverBusy());
        } else {
            host.asked.back().resolve(replyWithStatus(c.status));
        }
        EXPECT_EQ(host.error, c.text);
        EXPECT_FALSE(own.running());
        EXPECT_FALSE(own.busy());
        // Only the failed request writes a log line, made of the hook's logName and the server's
        // message; an unhandled status shows its text without one.
        if (c.fails) {
            ASSERT_EQ(log.messages().size(), 1);
            EXPECT_TRUE(log.messages()[0].startsWith(QStringLiteral("SeriesDetailController._patchInfo 失败: ")))
                << log.messages()[0].toStdString();
            EXPECT_TRUE(log.messages()[0].contains(QStringLiteral("服务器繁忙")));
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
    // stop() is not called in this test, so the polling must have cleared its timers itself in all
    // three cases.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
