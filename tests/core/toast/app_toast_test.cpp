/*
 * Tests the path of a toast from a static AppToast request to the AppToastHost that shows it.
 * Requests wait in a pending list until a host starts; from then on each one replaces the visible
 * toast and restarts its two seconds. A fake clock drives the time, so expiry is checked to the
 * millisecond without waiting.
 */
#include "core/toast/app_toast.h"
#include "core/toast/app_toast_host.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace movra::core {
namespace {

using platform::Millis;

class AppToastTest : public ::testing::Test
{
protected:
    // Requests are static state, so leftovers from one test would otherwise reach the host of the
    // next.
    void SetUp() override { AppToast::resetForTests(); }
    void TearDown() override { AppToast::resetForTests(); }

    platform::FakeClock clock_;
    // Declared after clock_, so it is destroyed first and never refers to a dead clock.
    platform::ScopedClock scoped_{clock_};
};

TEST_F(AppToastTest, RequestsBeforeTheHostAreShownWhenItStartsTheLastStaying)
{
    AppToast::show("一");
    AppToast::show("二", ToastGravity::top);
    AppToast::error("工具栏状态保存失败，请重试");
    EXPECT_EQ(AppToast::pending().size(), 3);

    AppToastHost host;
    EXPECT_FALSE(host.isVisible()); // nothing before it starts
    int changes = 0;
    QObject::connect(&host, &AppToastHost::changed, [&] { ++changes; });
    host.start();
    EXPECT_TRUE(AppToast::pending().isEmpty());
    // Each waiting request is shown in turn, yet only the last one keeps a timer.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.message(), "工具栏状态保存失败，请重试");
    EXPECT_TRUE(host.isError());
    EXPECT_EQ(host.gravity(), AppToastHost::Center);
    EXPECT_EQ(clock_.pendingTimers(), 1);

    clock_.advance(Millis(1999));
    EXPECT_TRUE(host.isVisible());
    clock_.advance(Millis(1));
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.message(), "");
}

TEST_F(AppToastTest, ANewToastReplacesTheVisibleOneAndGetsAFullTwoSeconds)
{
    AppToastHost host;
    host.start();
    AppToast::show("first", ToastGravity::bottom);
    EXPECT_EQ(host.gravity(), AppToastHost::Bottom);
    EXPECT_FALSE(host.isError());
    clock_.advance(Millis(1500));
    AppToast::show("second", ToastGravity::top);
    EXPECT_EQ(host.message(), "second");
    EXPECT_EQ(host.gravity(), AppToastHost::Top);
    EXPECT_EQ(clock_.pendingTimers(), 1);

    // The first toast's timer would have fired at 2000 ms, when the second had been visible for
    // only 500 ms.
    clock_.advance(Millis(1999)); // 3.5 s after the first
    EXPECT_EQ(host.message(), "second");
    clock_.advance(Millis(1));
    EXPECT_FALSE(host.isVisible());
}

TEST_F(AppToastTest, EmptyMessagesShowNothing)
{
    AppToast::show("");
    AppToast::error("");
    EXPECT_TRUE(AppToast::pending().isEmpty());

    AppToastHost host;
    host.start();
    AppToast::show("shown");
    // An empty request is ignored; it does not dismiss the visible toast.
    AppToast::show("");
    EXPECT_EQ(host.message(), "shown");
}

TEST_F(AppToastTest, AHostGoneWhileShowingCancelsItsTimerAndStopsListening)
{
    auto host = std::make_unique<AppToastHost>();
    host->start();
    AppToast::show("bye");
    EXPECT_EQ(clock_.pendingTimers(), 1);
    // A timer left behind could fire into the destroyed host.
    host.reset();
    EXPECT_EQ(clock_.pendingTimers(), 0);
    // Without a host requests are kept again.
    AppToast::show("later");
    EXPECT_EQ(AppToast::pending().size(), 1);
}

} // namespace
} // namespace movra::core
