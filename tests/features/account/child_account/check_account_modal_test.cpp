/*
 * Tests the account chooser without a view. A tap sets the selection, submitNow runs the switch
 * action passed to the constructor, and its outcome decides whether the modal closes, closes with
 * a notice or stays open with an error. The fixture scripts that action through its fields and
 * observes the modal from outside: a signal spy counts close requests, a counter the selection
 * callback, and the pending toasts show the messages.
 */
#include "features/account/child_account/check_account_modal.h"

#include "tests/features/account/child_account/family_test_env.h"

#include <QSignalSpy>

namespace movra::features::account {
namespace {

using test::account;
using test::await;

class CheckAccountModalTest : public test::FamilyTest
{
protected:
    // Builds a modal with the scripted switch action and aims closes at it. Another call replaces
    // the spy, so closes counts for the newest modal.
    std::unique_ptr<CheckAccountModal> makeModal(std::vector<UserAccountBean> accounts)
    {
        auto modal = std::make_unique<CheckAccountModal>(
            "提示", std::move(accounts),
            [this](UserAccountBean chosen) -> QCoro::Task<bool> {
                // Recorded before the wait, so a test can see which account was asked for while
                // the switch is still held.
                switched.append(chosen.domainId.value_or(QString()));
                // After this wait the coroutine reaches the fixture through the lambda's captured
                // this, so the lambda object has to live until the switch has ended.
                if (gate)
                    co_await gate->wait();
                if (switchError)
                    std::rethrow_exception(switchError);
                co_return switchResult;
            },
            [this] { ++selected; });
        closes = std::make_unique<QSignalSpy>(modal.get(), &CheckAccountModal::closeRequested);
        return modal;
    }

    QStringList switched;
    bool switchResult = true;
    std::exception_ptr switchError;
    test::Gate *gate = nullptr;
    int selected = 0;
    std::unique_ptr<QSignalSpy> closes;
};

TEST_F(CheckAccountModalTest, NothingSelectedAtFirstAndSubmitAsksForAChoice)
{
    // An empty list and an untouched one behave alike: index -1 means no choice, which brings the
    // toast and neither a switch nor a close.
    for (auto accounts : {std::vector<UserAccountBean>{}, std::vector{account("a", "甲")}}) {
        core::AppToast::resetForTests();
        auto modal = makeModal(accounts);
        EXPECT_EQ(modal->selectedIndex(), -1);
        await(modal->submitNow());
        EXPECT_EQ(toasts(), QStringList{"请选择账户"});
        EXPECT_TRUE(switched.isEmpty());
        EXPECT_EQ(closes->count(), 0);
    }
}

TEST_F(CheckAccountModalTest, TapsMoveTheSelectionAndAreIgnoredWhileSubmitting)
{
    auto modal = makeModal({account("a", "甲"), account("b", "乙")});
    modal->tapAccount(1);
    // A repeated tap keeps the row selected and does not toggle it back to -1.
    modal->tapAccount(1);
    EXPECT_EQ(modal->selectedIndex(), 1);
    modal->tapAccount(0);
    EXPECT_EQ(modal->selectedIndex(), 0);

    test::Gate hold;
    gate = &hold;
    auto submitting = modal->submitNow();
    EXPECT_TRUE(modal->isSubmitting());
    modal->tapAccount(1);
    // Returns while the first submit is still held. If it started a switch of its own, it would
    // wait at the closed gate and switched would hold two entries.
    await(modal->submitNow());
    EXPECT_EQ(modal->selectedIndex(), 0);
    EXPECT_EQ(switched, QStringList{"a"});
    hold.open();
    // Finished before hold leaves scope, because the suspended switch is waiting on that local.
    await(std::move(submitting));
}

TEST_F(CheckAccountModalTest, SwitchOutcomes)
{
    struct Case
    {
        const char *name;
        bool result;
        bool throws;
        int closes;
        int selected;
        QStringList toasts;
        bool submittingAfter;
    };
    // Submitting stays true after the modal asks to close, so further taps and submits are ignored
    // on the way out. When the switch throws it is released, and the open modal can be used for
    // another try.
    const std::vector<Case> cases{
        {"entered: closes, then the callback", true, false, 1, 1, {}, true},
        {"refused: closes with the notice", false, false, 1, 0, {"登录账户异常"}, true},
        {"threw: stays open with the error", false, true, 0, 0, {"切换失败"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // The fixture lives through the whole table, so the counter and the toasts are reset by
        // hand; makeModal renews the spy.
        selected = 0;
        switchResult = c.result;
        switchError = c.throws ? std::make_exception_ptr(test::serverRefused("切换失败")) : nullptr;
        auto modal = makeModal({account("a", "甲"), account("b", "乙")});
        modal->tapAccount(1);

        await(modal->submitNow());

        EXPECT_EQ(closes->count(), c.closes);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(modal->isOpen(), c.closes == 0);
        EXPECT_EQ(modal->isSubmitting(), c.submittingAfter);
    }
}

TEST_F(CheckAccountModalTest, ClosedWhileSwitchingShowsNothing)
{
    test::Gate hold;
    gate = &hold;
    auto modal = makeModal({account("a", "甲")});
    modal->tapAccount(0);
    auto submitting = modal->submitNow();
    // Closed from outside while the action is held. The action still answers true afterwards, yet
    // neither the close request nor the callback may follow.
    modal->markClosed();
    hold.open();
    await(std::move(submitting));
    EXPECT_EQ(closes->count(), 0);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(CheckAccountModalTest, RowsCarryNamesAndDevicesForTheView)
{
    UserAccountBean withDevices = account("a", "甲");
    // Absent values must reach the view as empty strings or an empty list instead of dropping the
    // entry: the second device has no fields set, and the second account has neither name nor
    // devices.
    withDevices.deviceList = std::vector{DeviceInfoBean{.device = "台式机", .time = "2026-12-01"}, DeviceInfoBean{}};
    auto modal = makeModal({withDevices, account("b", nullptr)});
    const QVariantList rows = modal->userListForView();
    ASSERT_EQ(rows.size(), 2);
    const QVariantList devices = rows[0].toMap().value("devices").toList();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].toMap().value("device").toString(), "台式机");
    EXPECT_EQ(devices[1].toMap().value("time").toString(), "");
    EXPECT_EQ(rows[1].toMap().value("nickName").toString(), "");
    EXPECT_TRUE(rows[1].toMap().value("devices").toList().isEmpty());
}

} // namespace
} // namespace movra::features::account
