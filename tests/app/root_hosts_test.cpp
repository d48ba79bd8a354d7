/*
 * Tests the host that opens the update dialog and the binding that drops the analytics client when
 * the account changes. Both work on a provider container, whose overrides put in an update
 * controller or a login that the test steers. FakeFrames runs a frame only when the test calls
 * frame(), so what happens before and after it can be told apart. The analytics client is reached
 * through static functions and outlives a container, so its test plants a client itself before
 * each check.
 */
#include "app/analytics_binding.h"
#include "app/app_update_host.h"

#include "core/auth/auth_notifier.h"
#include "tests/support/switchable_auth.h"
#include "core/update/app_update_controller.h"
#include "platform/state/provider.h"
#include "tests/app/fake_frames.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::app {
namespace {

using platform::AsyncValue;
using test::FakeFrames;

core::AppUpdateState offering(const QString &message)
{
    core::AppUpdateBean update;
    update.canUpdate = 1;
    update.updateMsg = message;
    return {update, false, std::nullopt};
}

// Offers an update at once, and others when the test says so.
class OfferingUpdateController : public core::AppUpdateController
{
public:
    QCoro::Task<core::AppUpdateState> build() override { co_return offering(QStringLiteral("2.0")); }
    void offer(const QString &message) { setState(AsyncValue<core::AppUpdateState>::data(offering(message))); }
};

TEST(AppUpdateHostTest, OnTheDesktopNoUpdateIsOfferedAndNothingOpens)
{
    platform::Container container;
    FakeFrames frames;
    int shown = 0;
    AppUpdateHost host(container, frames, [&](const core::AppUpdateBean &) { ++shown; });
    // Two frames give a dialog opened late the chance to show up. The state read at the end equals
    // a default one, so there was no offer to act on.
    frames.frame();
    frames.frame();
    EXPECT_FALSE(host.shown());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(test::await(container.readFuture(core::appUpdateControllerProvider)), core::AppUpdateState{});
}

TEST(AppUpdateHostTest, AnOfferedUpdateOpensTheDialogOnceAfterTheNextFrame)
{
    platform::Container container({.overrides = {core::appUpdateControllerProvider.overrideWith(
                                       [] { return std::make_unique<OfferingUpdateController>(); })}});
    FakeFrames frames;
    QStringList shown;
    // Each offer in this test comes from offering(), which sets updateMsg, so there is a text to
    // dereference.
    AppUpdateHost host(container, frames, [&](const core::AppUpdateBean &update) { shown << *update.updateMsg; });
    // The offer is ready at once, but the host must not open the dialog from its constructor.
    EXPECT_TRUE(shown.isEmpty());
    frames.frame();
    EXPECT_EQ(shown, QStringList{QStringLiteral("2.0")});

    // The cast holds only because the override above makes the controller of this very type.
    auto &controller = static_cast<OfferingUpdateController &>(container.read(core::appUpdateControllerProvider.notifier()));
    // A second offer reaches the same host after its dialog was opened, and the count has to stay
    // at 1.
    controller.offer(QStringLiteral("3.0"));
    frames.frame();
    EXPECT_EQ(shown.size(), 1);
}

TEST(AppUpdateHostTest, AHostGoneBeforeTheFrameOpensNothing)
{
    platform::Container container({.overrides = {core::appUpdateControllerProvider.overrideWith(
                                       [] { return std::make_unique<OfferingUpdateController>(); })}});
    FakeFrames frames;
    int shown = 0;
    auto host = std::make_unique<AppUpdateHost>(container, frames, [&](const core::AppUpdateBean &) { ++shown; });
    // The host goes while the frame it waits for is still to come, so a callback left behind would
    // raise `shown`.
    host.reset();
    frames.frame();
    EXPECT_EQ(shown, 0);
}


struct RecordedAnalyticsClient : AnalyticsClient
{};

TEST(AnalyticsBindingTest, TheClientIsDroppedAtOnceOnEveryAccountChangeAndWhenTheBindingGoes)
{
    // Answers whether the client is really in place; without that, a null client later would not
    // prove that it was dropped.
    const auto plant = [] {
        AnalyticsBinding::setClient(std::make_shared<RecordedAnalyticsClient>());
        return AnalyticsBinding::client() != nullptr;
    };
    ASSERT_TRUE(plant());
    {
        platform::Container container({.overrides = {test::switchableAuth()}});
        // Reading the provider creates the binding, which drops the client planted before it.
        container.read(analyticsBindingProvider);
        EXPECT_EQ(AnalyticsBinding::client(), nullptr);
        auto &auth = test::switchableAuthOf(container);

        // The order matters, as each step starts from the account the one before left: d-1, d-1
        // again, d-2, then none. Only the repeated d-1 is no change, so there the client must
        // stay.
        const struct
        {
            const char *name;
            std::optional<QString> account;
            bool dropped;
        } steps[] = {
            {"login", QStringLiteral("d-1"), true},
            {"same account", QStringLiteral("d-1"), false},
            {"switch", QStringLiteral("d-2"), true},
            {"logout", std::nullopt, true},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.name);
            ASSERT_TRUE(plant());
            auth.become(step.account);
            EXPECT_EQ(AnalyticsBinding::client() == nullptr, step.dropped);
        }
        // Planted once more so that the end of this block, which destroys the container and the
        // binding with it, has a client to drop.
        ASSERT_TRUE(plant());
    }
    EXPECT_EQ(AnalyticsBinding::client(), nullptr);
}

} // namespace
} // namespace movra::app
