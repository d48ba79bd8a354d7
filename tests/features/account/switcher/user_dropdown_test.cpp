/*
 * Tests the account dropdown in two layers. The first fixture builds the dropdown directly, with
 * callbacks that record the chosen account and the closing, and taps rows through
 * accountClickNow(). The second runs the opener with a fake dialog presenter, which receives the
 * dropdown and can tap a row before it returns, as a user would while the dialog is open. Both
 * share the family environment's container, fake repository and toast list.
 */
#include "features/account/switcher/user_dropdown.h"
#include "features/account/switcher/user_dropdown_opener.h"

#include "features/account/child_account/check_account_controller.h"
#include "tests/features/account/child_account/family_test_env.h"

#include "shared/widgets/app_dialogs.h"

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"

#include <QQuickItem>
#include <QSignalSpy>

namespace movra::features::account {
namespace {

using test::account;
using test::await;

// Starts signed in as main-1, the account that a tapped row is compared with.
class UserDropdownTest : public test::FamilyTest
{
protected:
    UserDropdownTest()
    {
        loginAs("main-1", "main-token", "妈妈");
    }

    // The switch callback notes the account first, then waits at the gate if one is set, and reads
    // switchResult last. A test can therefore hold a switch halfway and see that it has begun.
    std::unique_ptr<UserDropdown> makeDropdown(std::vector<UserAccountBean> accounts)
    {
        return std::make_unique<UserDropdown>(
            std::move(accounts), UserDropdownPlacement{}, [this] { ++closed; },
            [this](UserAccountBean chosen) -> QCoro::Task<bool> {
                selected.append(chosen.domainId.value_or(QString()));
                if (gate)
                    co_await gate->wait();
                co_return switchResult;
            });
    }

    int closed = 0;
    QStringList selected;
    bool switchResult = true;
    // Not owned. It points to a gate local to the test, which has to outlive the running switch.
    test::Gate *gate = nullptr;
};

TEST_F(UserDropdownTest, AccountClickOutcomes)
{
    struct Case
    {
        const char *name;
        UserAccountBean account;
        bool result;
        QStringList selected;
        QStringList toasts;
    };
    // The current account never reaches the switch callback. The other rows do, and the toast
    // depends on the result and on whether the account has a name; a failed switch closes the
    // dropdown too.
    const std::vector<Case> cases{
        {"the current account", account("main-1", "妈妈"), true, {}, {"已是当前账户"}},
        {"switched, with a name", account("child-1", "小明"), true, {"child-1"}, {"已切换到小明的账户"}},
        {"switched, without a name", account("child-2", ""), true, {"child-2"}, {"切换账户成功"}},
        {"switch failed", account("child-1", "小明"), false, {"child-1"}, {"切换账户异常"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the toasts and records of the case before are cleared
        // first.
        core::AppToast::resetForTests();
        closed = 0;
        selected.clear();
        switchResult = c.result;
        auto dropdown = makeDropdown({c.account});
        QSignalSpy closes(dropdown.get(), &UserDropdown::closeRequested);

        await(dropdown->accountClickNow(0));

        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(toasts(), c.toasts);
        // The signal and the close callback are separate paths, and both must fire exactly once
        // whatever the outcome.
        EXPECT_EQ(closes.count(), 1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(dropdown->isOpen());
    }
}

TEST_F(UserDropdownTest, TapsDuringASwitchDoNothing)
{
    test::Gate hold;
    gate = &hold;
    auto dropdown = makeDropdown({account("main-1", "妈妈"), account("child-1", "小明"), account("child-2", "小红")});

    // The task starts running at the call and stops at the gate, so the dropdown is already
    // switching when this returns.
    auto running = dropdown->accountClickNow(1);
    EXPECT_TRUE(dropdown->isSwitching());
    await(dropdown->accountClickNow(2));
    // Even the current account's row is ignored now; otherwise its toast would appear and the
    // dropdown would close in the middle of the switch.
    await(dropdown->accountClickNow(0));
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_TRUE(dropdown->isOpen());
    hold.open();
    await(std::move(running));

    EXPECT_EQ(selected, QStringList{"child-1"});
    EXPECT_EQ(toasts(), QStringList{"已切换到小明的账户"});
    EXPECT_EQ(closed, 1);
}

TEST_F(UserDropdownTest, ClosedDuringASwitchShowsNothingAndClosesOnce)
{
    test::Gate hold;
    gate = &hold;
    auto dropdown = makeDropdown({account("child-1", "小明")});
    auto running = dropdown->accountClickNow(0);
    // The dropdown is closed from outside while the switch waits. The explicit close() and the
    // switch that finishes later must not run the close callback again, and the late result shows
    // no toast.
    dropdown->markClosed(); // a barrier tap
    dropdown->close();
    hold.open();
    await(std::move(running));
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(closed, 1);
}

TEST_F(UserDropdownTest, RowsMarkTheCurrentAndTheMainAccount)
{
    UserAccountBean main = account("main-1", "妈妈");
    main.defaultChild = 0;
    main.defaultCheck = 1;
    // With two devices, the row shows the first one's name and time.
    main.deviceList = std::vector{DeviceInfoBean{.device = "台式机", .time = "昨天"}, DeviceInfoBean{.device = "平板"}};
    UserAccountBean child = account("child-1", "小明");
    child.defaultChild = 1;
    child.defaultCheck = 1;
    // Left without the default flags and without devices, to show what a row looks like when the
    // server omits them.
    const UserAccountBean unknown = account("child-2", "小红");

    const QVariantList rows = makeDropdown({main, child, unknown})->userListForView();
    ASSERT_EQ(rows.size(), 3);
    const QVariantMap first = rows[0].toMap();
    EXPECT_TRUE(first.value("isCurrent").toBool());
    EXPECT_TRUE(first.value("isMain").toBool());
    EXPECT_TRUE(first.value("hasDevice").toBool());
    EXPECT_EQ(first.value("device").toString(), "台式机");
    EXPECT_EQ(first.value("time").toString(), "昨天");
    // Several rows may be current when the server says so.
    EXPECT_TRUE(rows[1].toMap().value("isCurrent").toBool());
    EXPECT_FALSE(rows[1].toMap().value("isMain").toBool());
    // A missing defaultChild marks nothing.
    EXPECT_FALSE(rows[2].toMap().value("isMain").toBool());
    EXPECT_FALSE(rows[2].toMap().value("isCurrent").toBool());
    EXPECT_FALSE(rows[2].toMap().value("hasDevice").toBool());
}

// Replaces the login prompt and the dialog presenter with fakes, so that openNow() runs to its end
// without a real window and leaves its arguments behind for the test.
class UserDropdownOpenerTest : public test::FamilyTest
{
protected:
    UserDropdownOpenerTest()
    {
        core::syncWindowLayout(QSizeF(400, 800));
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::WindowLayoutMode::phone),
                                                      QSizeF(400, 800));
        opener.setContainer(&container);
        UserDropdownOpener::setLoginPrompt([this](QObject *) { ++prompts; });
        // The opener treats the presenter's return as the dialog closing. What must hold while the
        // dropdown is open is therefore recorded in here, before the return.
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl source, QVariantMap properties, shared::DialogOptions options)
                -> QCoro::Task<std::optional<QVariant>> {
                shownSource = source;
                shownOptions = options;
                dropdown = qobject_cast<UserDropdown *>(properties.value("dropdown").value<QObject *>());
                controllerAliveWhileOpen = container.exists(provider());
                // The tap is awaited, so the whole switch is finished before the dialog counts as
                // closed.
                if (dropdown && pick)
                    co_await dropdown->accountClickNow(*pick);
                co_return std::nullopt;
            });
        repository->family.userList = std::vector{account("main-1", "妈妈"), account("child-1", "小明")};
        repository->switchAnswer = test::switchAnswer("child-token", "child-1");
    }
    // These hooks are static and hold lambdas that capture this, so they must be cleared before
    // the fixture goes.
    ~UserDropdownOpenerTest() override
    {
        shared::AppDialogs::setPresenterForTests({});
        UserDropdownOpener::setLoginPrompt({});
        core::ScreenSizeAdapter::instance().reset();
    }

    // Must name the same key as the opener uses for main-1, or the checks of the controller's
    // lifetime would look at a different instance.
    const platform::AsyncNotifierProvider<CheckAccountController> &provider()
    {
        return checkAccountControllerProvider(CheckAccountKey{"main-1", {}});
    }

    UserDropdownOpener opener;
    QQuickItem anchor;
    int prompts = 0;
    QUrl shownSource;
    shared::DialogOptions shownOptions;
    // Becomes null by itself when the dropdown is deleted, so it cannot dangle after the dialog
    // has closed.
    QPointer<UserDropdown> dropdown;
    bool controllerAliveWhileOpen = false;
    // The row to tap while the dialog is open; when empty, the presenter returns without tapping.
    std::optional<int> pick;
};

TEST_F(UserDropdownOpenerTest, WithoutALoginOrADomainIdThePromptIsShown)
{
    await(opener.openNow(&anchor));
    EXPECT_EQ(prompts, 1);

    // Signed in, but without a domain id: the opener has no account to load a family for, so it
    // prompts again and sends no request.
    await(core::AuthSession::login(container, core::UserInfo{.nickName = "妈妈"}, std::nullopt, "token"));
    await(opener.openNow(&anchor));
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_TRUE(shownSource.isEmpty());
}

TEST_F(UserDropdownOpenerTest, OpensTheFamilyAndSwitchesWithoutLeavingThePage)
{
    loginAs("main-1", "main-token", "妈妈");
    pick = 1;

    await(opener.openNow(&anchor));

    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(shownSource.toString().endsWith("UserDropdown.qml"));
    EXPECT_DOUBLE_EQ(shownOptions.barrierOpacity, 0.4);
    EXPECT_TRUE(shownOptions.barrierDismissible);
    EXPECT_TRUE(controllerAliveWhileOpen);
    ASSERT_EQ(repository->calls.size(), 2);
    EXPECT_EQ(repository->calls[0].domainId, "main-1");
    EXPECT_TRUE(repository->calls[0].token.isEmpty());
    // The switch stored the prepared answer's account as the login, and the opener's nickname
    // follows it.
    EXPECT_EQ(container.read(core::authProvider).domainId, std::optional<QString>("child-1"));
    EXPECT_EQ(opener.nickName(), "小明");
    EXPECT_EQ(toasts(), QStringList{"已切换到小明的账户"});
    // Closing the dropdown let go of the controller.
    EXPECT_FALSE(opener.isBusy());
    // The controller is let go after the close and not necessarily at once, so the test keeps
    // running until it is gone.
    EXPECT_TRUE(test::runUntil([&] { return !container.exists(provider()); }));
}

TEST_F(UserDropdownOpenerTest, AListThatCannotLoadOpensAndShowsNothing)
{
    loginAs("main-1", "main-token", "妈妈");
    // The failed load must end inside openNow(): no exception reaches the await, no dialog is
    // presented, and the busy state is cleared so that the next tap works.
    repository->listError = std::make_exception_ptr(test::serverRefused("无权访问"));

    await(opener.openNow(&anchor));

    EXPECT_TRUE(shownSource.isEmpty());
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(opener.isBusy());
}

} // namespace
} // namespace movra::features::account
