/*
 * Tests the account choice that follows a phone login: selectAccount loads the list, hands it to a
 * modal presenter and answers whether an account was entered. The fixture's presenter records what
 * it is given and, when pick is set, runs the switch action it receives, so login state and
 * storage change as they would after a tap. Other tests leave without an account: by dismissal, a
 * failed switch or list, a second call, or a page or coordinator that goes away midway.
 */
#include "features/account/child_account/login_child_account_coordinator.h"

#include "features/account/child_account/check_account_controller.h"
#include "tests/features/account/child_account/family_test_env.h"

#include "core/network/network_error_texts.h"
#include "platform/http/http_error.h"

namespace movra::features::account {
namespace {

using test::account;
using test::await;

// What the coordinator showed, and how the test answers it.
struct ShownModal
{
    int count = 0;
    QString topText;
    std::vector<UserAccountBean> userList;
    // Picks the account at this index through the switch action; none:
    // dismissed.
    std::optional<int> pick;
    // Unset when no switch ran; false means that one ran and did not succeed.
    std::optional<bool> switched;
};

class CoordinatorTest : public test::FamilyTest
{
protected:
    CoordinatorTest()
    {
        repository->family.topText = "选择要登录的孩子";
        repository->family.userList = std::vector{account("main-1", "妈妈"), account("child-1", "小明")};
        repository->switchAnswer = test::switchAnswer("child-token", "child-1");
        coordinator.setModalPresenter([this](QObject *, CheckAccountModal::Selected onSelected,
                                             CheckAccountModal::SwitchAction switchTo, QString topText,
                                             std::vector<UserAccountBean> userList) -> QCoro::Task<void> {
            ++shown.count;
            shown.topText = topText;
            shown.userList = userList;
            if (!shown.pick)
                co_return;
            // Goes by position in the list that was shown: with the fixture's family, pick 1 is
            // child-1. An index beyond the list makes at() throw.
            const bool ok = co_await switchTo(userList.at(*shown.pick));
            shown.switched = ok;
            // Follows the modal's own rule that the callback comes only after a switch that
            // answered true.
            if (ok)
                onSelected();
        });
    }

    const platform::AsyncNotifierProvider<CheckAccountController> &provider()
    {
        // Has to match the id and token the tests pass to selectAccount, or the checks that the
        // provider has gone would look for the wrong key.
        return checkAccountControllerProvider(CheckAccountKey{"main-1", "phone-token"});
    }

    ShownModal shown;
    QObject page;
    LoginChildAccountCoordinator coordinator{container};
};

TEST_F(CoordinatorTest, EnteringAnAccountIsTrueAndClosesTheSubscription)
{
    shown.pick = 1;

    EXPECT_TRUE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));

    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.topText, "选择要登录的孩子");
    EXPECT_EQ(shown.userList.size(), 2u);
    EXPECT_EQ(container.read(core::authProvider).token, std::optional<QString>("child-token"));
    // The provider may leave the container some events after selectAccount has answered, so the
    // test waits for it.
    EXPECT_TRUE(test::runUntil([&] { return !container.exists(provider()); }));
}

TEST_F(CoordinatorTest, DismissedOrFailedChoiceIsFalseAndStoresNothing)
{
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));
    EXPECT_EQ(shown.count, 1);

    // The coordinator takes another call after a dismissal; a call that is still running is what
    // blocks the next one.
    shown.pick = 1;
    repository->switchError = std::make_exception_ptr(test::serverRefused("切换失败"));
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));
    // False and not unset: the controller turned the server's error into an answer, so nothing was
    // thrown through the presenter.
    EXPECT_EQ(shown.switched, std::optional<bool>(false));
    EXPECT_FALSE(container.read(core::authProvider).isLoggedIn);
    EXPECT_EQ(stores.secret(), std::nullopt);
}

TEST_F(CoordinatorTest, RefusedWhenDisposedRunningOrWithoutContext)
{
    EXPECT_FALSE(await(coordinator.selectAccount(nullptr, "main-1", "phone-token")));

    test::Gate gate;
    repository->listGate = &gate;
    auto running = coordinator.selectAccount(&page, "main-1", "phone-token");
    // Refused while the first call is held at the list request. The count of 1 further down shows
    // that neither this call nor the one without a context asked for the list.
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));
    gate.open();
    // This call does reach the modal, which gives the single showing counted at the end, and is
    // false because pick is unset.
    EXPECT_FALSE(await(std::move(running)));
    EXPECT_EQ(repository->count("childUser/getAllUserInfoList"), 1);

    coordinator.dispose();
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));
    EXPECT_EQ(shown.count, 1);
}

TEST_F(CoordinatorTest, GoingAwayWhileTheListLoadsIsFalseWithoutAModal)
{
    struct Case
    {
        const char *name;
        bool destroyContext;
    };
    // Both rounds take the context or the coordinator away while the list request is held at the
    // gate.
    for (const Case c : {Case{"page destroyed", true}, Case{"coordinator disposed", false}}) {
        SCOPED_TRACE(c.name);
        test::Gate gate;
        repository->listGate = &gate;
        auto context = std::make_unique<QObject>();
        // A fresh coordinator for the round, as a disposed one refuses further calls.
        LoginChildAccountCoordinator own(container);
        own.setModalPresenter([this](QObject *, auto, auto, QString, auto) -> QCoro::Task<void> {
            ++shown.count;
            co_return;
        });

        auto running = own.selectAccount(context.get(), "main-1", "phone-token");
        if (c.destroyContext)
            context.reset();
        else
            own.dispose();
        // The list now loads without an error, so the missing modal comes from noticing, after the
        // wait, that the page or the coordinator has gone.
        gate.open();

        EXPECT_FALSE(await(std::move(running)));
        EXPECT_EQ(shown.count, 0);
        EXPECT_TRUE(toasts().isEmpty());
        EXPECT_TRUE(test::runUntil([&] { return !container.exists(provider()); }));
    }
}

TEST_F(CoordinatorTest, AListThatCannotLoadIsToastedUnlessTheRequestLayerDid)
{
    repository->listError = std::make_exception_ptr(test::serverRefused("无权访问"));
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "main-1", "phone-token")));
    EXPECT_EQ(toasts(), QStringList{"无权访问"});
    EXPECT_EQ(shown.count, 0);

    core::AppToast::resetForTests();
    platform::HttpError offline(platform::HttpErrorKind::connectionError, {}, "offline");
    // Marked before make_exception_ptr copies it, because the repository throws that copy and the
    // mark has to travel with it.
    core::markNetworkErrorNotified(offline);
    repository->listError = std::make_exception_ptr(offline);
    // Another domain id means another provider key, so the list is requested anew and meets the
    // second error.
    EXPECT_FALSE(await(coordinator.selectAccount(&page, "other-1", "phone-token")));
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
} // namespace movra::features::account
