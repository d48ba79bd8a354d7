/*
 * Checks account deletion at two levels: the controller, which sends the request and then clears
 * the login and local caches, and the page, which asks for confirmation and afterwards navigates
 * or shows a toast. A refusal by the server must leave everything as it was, while a local failure
 * after the server has deleted the account must still end signed out. The page fixture extends the
 * controller fixture, so both work on the same container, fake repository and stores.
 */
#include "features/account/deletion/account_deletion_controller.h"
#include "features/account/deletion/account_deletion_page.h"

#include "tests/features/account/child_account/family_test_env.h"
#include "tests/features/account/failing_blob_store.h"

#include "core/database/blob_store.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"

namespace movra::features::account {
namespace {

using test::await;

// Starts every test logged in, with a search history entry whose presence afterwards tells whether
// the local caches were cleared.
class AccountDeletionTest : public test::FamilyTest
{
protected:
    AccountDeletionTest()
    {
        loginAs("main-1", "main-token", "妈妈");
        core::AppStorage::setString("searchHistory", "apple");
        // The provider is dropped once nobody listens. Without this subscription a chosen reason
        // or a running submission could vanish between two reads.
        subscription = container.listen(accountDeletionControllerProvider, [](const AccountDeletionState &) {});
    }

    AccountDeletionController &controller() { return container.read(accountDeletionControllerProvider.notifier()); }
    AccountDeletionState state() { return container.read(accountDeletionControllerProvider); }

    // The login lives in several places, namely the auth and user providers, the secret store and
    // the stored domain id; a sign-out that misses one would leave them disagreeing.
    void expectSignedOut()
    {
        EXPECT_EQ(container.read(core::authProvider), core::AuthState::loggedOut());
        EXPECT_EQ(container.read(core::userProvider), std::nullopt);
        EXPECT_EQ(stores.secret(), std::nullopt);
        EXPECT_EQ(core::UserStorage::domainIdOrNull(), std::nullopt);
    }

    platform::Subscription<AccountDeletionState> subscription;
};

TEST_F(AccountDeletionTest, StartsWithTheFirstReasonAndEveryVisitStartsAgain)
{
    EXPECT_EQ(state(), (AccountDeletionState{"这是多余账户", false}));
    EXPECT_EQ(AccountDeletionState::reasons(),
              (QStringList{"这是多余账户", "安全/隐私顾虑", "使用遇到困难", "无法修改账户", "其他"}));
    controller().changeReason("其他");
    EXPECT_EQ(state().selectReason, "其他");

    subscription.close();
    // Disposal follows the last close with a delay, so the test waits for it; reading at once
    // could still find the old state.
    ASSERT_TRUE(test::runUntil([&] { return !container.exists(accountDeletionControllerProvider); }));
    EXPECT_EQ(container.read(accountDeletionControllerProvider).selectReason, "这是多余账户");
}

TEST_F(AccountDeletionTest, DeletedAccountIsSignedOutWithItsCaches)
{
    controller().changeReason("其他");

    EXPECT_TRUE(await(controller().submit()));

    ASSERT_EQ(repository->count("user/deleteUser"), 1);
    EXPECT_EQ(repository->calls.back().selectReason, "其他");
    expectSignedOut();
    EXPECT_FALSE(core::AppStorage::containsKey("searchHistory"));
    // The submitting flag is released after success too, while the chosen reason stays.
    EXPECT_EQ(state(), (AccountDeletionState{"其他", false}));
}

TEST_F(AccountDeletionTest, RefusedDeletionKeepsEverything)
{
    repository->deleteError = std::make_exception_ptr(test::serverRefused("注销失败"));
    controller().changeReason("使用遇到困难");

    EXPECT_FALSE(await(controller().submit()));

    // The refusal must stop the flow before any local step: login, secret and search history are
    // all still there.
    EXPECT_TRUE(container.read(core::authProvider).isLoggedIn);
    EXPECT_EQ(stores.secret(), std::optional<QString>("main-token"));
    EXPECT_EQ(core::AppStorage::getString("searchHistory"), std::optional<QString>("apple"));
    EXPECT_EQ(state(), (AccountDeletionState{"使用遇到困难", false}));
}

TEST_F(AccountDeletionTest, ASecondSubmitWhileOneRunsIsRefused)
{
    test::Gate gate;
    // The gate holds the fake deletion open, so the first submission stays in flight until
    // gate.open().
    repository->deleteGate = &gate;
    auto first = controller().submit();
    EXPECT_TRUE(state().isSubmitting);
    // Choosing a reason during the request must not reset the flag, or the second submit below
    // would get through.
    controller().changeReason("其他");
    EXPECT_TRUE(state().isSubmitting);

    // The refused call returns false at once, without waiting for the gate, and the count below
    // stays at one request.
    EXPECT_FALSE(await(controller().submit()));
    gate.open();
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(repository->count("user/deleteUser"), 1);
}

TEST_F(AccountDeletionTest, ALocalFailureAfterTheServerDeletedTheAccountStillSignsOut)
{
    FailingBlobStore broken;
    // This store throws on every removal, so one cleanup step fails after the server has already
    // said yes.
    core::BlobStores::setInstance(&broken);

    EXPECT_TRUE(await(controller().submit()));
    // The store is a local object set globally, so the fixture's own store must be back before it
    // goes out of scope.
    core::BlobStores::setInstance(&stores.blobs);

    expectSignedOut();
    // The failing step must not keep the other cleanup steps from running.
    EXPECT_FALSE(core::AppStorage::containsKey("searchHistory"));
    EXPECT_FALSE(state().isSubmitting);
}

class AccountDeletionPageTest : public AccountDeletionTest
{
protected:
    AccountDeletionPageTest()
    {
        page.setContainer(&container);
        // Stands in for the confirmation dialog: counts each question and replies with whatever
        // answer holds at that moment.
        page.setConfirm([this]() -> QCoro::Task<std::optional<bool>> {
            ++confirms;
            co_return answer;
        });
        router = container.read(router::appRouterProvider);
        router->go("/my");
        // Completes when the page is popped; not awaited here.
        pushed.emplace(AccountDeletionPage::push(*router));
    }

    AccountDeletionPage page;
    std::shared_ptr<platform::Router> router;
    // Keeps the unfinished push task for as long as the fixture lives.
    std::optional<QCoro::Task<void>> pushed;
    // True confirms, false cancels, and no value means the dialog was dismissed.
    std::optional<bool> answer;
    int confirms = 0;
};

TEST_F(AccountDeletionPageTest, CancelOrDismissSendsNothing)
{
    EXPECT_EQ(router->currentMatchedLocation(), "/account/logout");
    for (const std::optional<bool> choice : {std::optional<bool>(false), std::optional<bool>()}) {
        answer = choice;
        await(page.handleSubmitNow());
    }
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(repository->count("user/deleteUser"), 0);
    EXPECT_EQ(router->currentMatchedLocation(), "/account/logout");
}

TEST_F(AccountDeletionPageTest, ConfirmedDeletionGoesHomeAndAFailureToasts)
{
    answer = true;
    repository->deleteError = std::make_exception_ptr(test::serverRefused("注销失败"));
    page.changeReason("安全/隐私顾虑");
    await(page.handleSubmitNow());
    // The failed attempt stays on the page with the reason kept, so the same page can submit again
    // below.
    EXPECT_EQ(toasts(), QStringList{"注销失败，请稍后重试"});
    EXPECT_EQ(router->currentMatchedLocation(), "/account/logout");
    EXPECT_EQ(page.selectReason(), "安全/隐私顾虑");

    repository->deleteError = nullptr;
    await(page.handleSubmitNow());
    EXPECT_EQ(router->currentMatchedLocation(), "/wordbook");
    // Going home replaces the whole stack, so there is no way back to the page of the deleted
    // account.
    EXPECT_FALSE(router->canPop());
    expectSignedOut();
}

} // namespace
} // namespace movra::features::account
