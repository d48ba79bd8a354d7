/*
 * Tests the controller behind the account chooser, which loads the accounts and switches to one of
 * them. Requests end in the fixture's fake repository, but login state, profile and secret live in
 * the fixture's stores, so a switch is judged by what the providers and the storage hold
 * afterwards. A successful switch replaces token, domain id and profile together. A refused or
 * failed one has to leave the earlier session as it was, or nothing at all when nobody was signed
 * in.
 */
#include "features/account/child_account/check_account_controller.h"

#include "tests/features/account/child_account/family_test_env.h"
#include "tests/features/account/failing_blob_store.h"

#include "core/auth/current_account_provider.h"
#include "core/database/blob_store.h"

namespace movra::features::account {
namespace {

using test::account;
using test::await;
using test::switchAnswer;

class CheckAccountControllerTest : public test::FamilyTest
{
protected:
    const platform::AsyncNotifierProvider<CheckAccountController> &provider(const QString &token = {})
    {
        // The key joins domain id and token, so a different token names a different controller.
        // The tests pass "phone-token" for the login page and leave it empty otherwise.
        return checkAccountControllerProvider(CheckAccountKey{"main-1", token});
    }
    // Listens before reading the notifier, so the provider stays in use while a switch is awaited.
    // An active subscription is kept as it is: a later call with another token would read a
    // provider this fixture does not listen to, so a test should stay with one token.
    CheckAccountController &controller(const QString &token = {})
    {
        if (!subscription.isActive())
            subscription = container.listen(provider(token), [](const platform::AsyncValue<CheckAccountState> &) {});
        return container.read(provider(token).notifier());
    }

    platform::ProviderSubscription subscription;
};

TEST_F(CheckAccountControllerTest, ListIsTheAnswersTopTextAndAccountsSentWithTheLoginToken)
{
    repository->family.topText = "请选择要登录的账户";
    repository->family.userList = std::vector{account("main-1", "妈妈"), account("child-1", "小明")};

    const CheckAccountState state = await(container.readFuture(provider("phone-token")));

    EXPECT_EQ(state.topText, std::optional<QString>("请选择要登录的账户"));
    ASSERT_EQ(state.userList.size(), 2u);
    EXPECT_EQ(state.userList[1].nickName, std::optional<QString>("小明"));
    ASSERT_EQ(repository->calls.size(), 1);
    EXPECT_EQ(repository->calls[0].domainId, "main-1");
    EXPECT_EQ(repository->calls[0].token, "phone-token");
}

TEST_F(CheckAccountControllerTest, MissingUserListIsEmptyAndAFailedRequestIsTheError)
{
    // The fake's family has no userList here, and the state still equals a default one instead of
    // failing.
    EXPECT_EQ(await(container.readFuture(provider())), CheckAccountState{});

    repository->listError = std::make_exception_ptr(test::serverRefused("无权访问"));
    // Another domain id makes a separate provider, so this request starts afresh and meets
    // listError whatever became of the state loaded above.
    EXPECT_THROW(await(container.readFuture(checkAccountControllerProvider(CheckAccountKey{"other", {}}))),
                 core::ResponseError);
}

TEST_F(CheckAccountControllerTest, SwitchToFromTheLoginPageStoresProfileAndLogin)
{
    repository->switchAnswer = switchAnswer("child-token", "child-1");

    EXPECT_TRUE(await(controller("phone-token").switchTo(account("child-1", "小明"))));

    ASSERT_EQ(repository->count("childUser/changeChildUser"), 1);
    const auto &call = repository->calls.back();
    EXPECT_EQ(call.domainId, "child-1");
    EXPECT_EQ(call.token, "phone-token");
    EXPECT_EQ(container.read(core::authProvider), (core::AuthState{true, "child-token", std::nullopt, "child-1"}));
    const auto user = container.read(core::userProvider);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nickName, std::optional<QString>("小明"));
    // Phone and study days can only come from the switch answer, as account() sets no more than an
    // id and a name.
    EXPECT_EQ(user->phone, std::optional<QString>("13800000001"));
    EXPECT_EQ(user->studyDayTotal, std::optional<qint64>(12));
    EXPECT_EQ(stores.secret(), std::optional<QString>("child-token"));
}

// Walks the ways a switch can end. A row that fails must leave main-1 in the login state, the
// storage and the profile; a row that succeeds must move all three.
TEST_F(CheckAccountControllerTest, SwitchToOutcomes)
{
    struct Case
    {
        const char *name;
        features::account::UserAccountBean account;
        // Unset for the row whose request throws. The repository then still holds the previous
        // row's answer, which is not reached because the error is thrown first.
        std::optional<LoginResultBean> answer;
        bool throws;
        bool expected;
        int requests;
        std::optional<QString> domainAfter;
    };
    // An answer needs a token but not a domain id. With token "t2" and no id, the id of the chosen
    // account is taken, so after one request both login state and storage hold child-2. Without a
    // token the request is still sent once, but main-1 stays. An empty or missing id in the chosen
    // account stops the switch before any request.
    const std::vector<Case> cases{
        {"empty domain id sends nothing", account("", "空"), switchAnswer("t", "x"), false, false, 0, "main-1"},
        {"missing domain id sends nothing", account(nullptr, "空"), switchAnswer("t", "x"), false, false, 0,
         "main-1"},
        {"answer without token stores nothing", account("child-1", "小明"), switchAnswer(nullptr, "child-1"),
         false, false, 1, "main-1"},
        {"answer with empty token stores nothing", account("child-1", "小明"), switchAnswer("", "child-1"), false,
         false, 1, "main-1"},
        {"answer without domain id uses the account's", account("child-2", "小红"), switchAnswer("t2", nullptr),
         false, true, 1, "child-2"},
        {"answer with empty domain id uses the account's", account("child-2", "小红"), switchAnswer("t3", ""),
         false, true, 1, "child-2"},
        {"request failure is false", account("child-1", "小明"), std::nullopt, true, false, 1, "main-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in again for the row, since a row that succeeded leaves child-2 behind.
        loginAs("main-1", "main-token", "妈妈");
        repository->calls.clear();
        repository->switchError = c.throws ? std::make_exception_ptr(test::serverRefused("切换失败")) : nullptr;
        if (c.answer)
            repository->switchAnswer = *c.answer;

        EXPECT_EQ(await(controller().switchTo(c.account)), c.expected);

        EXPECT_EQ(repository->count("childUser/changeChildUser"), c.requests);
        EXPECT_EQ(container.read(core::authProvider).domainId, c.domainAfter);
        EXPECT_EQ(core::UserStorage::domainIdOrNull(), c.domainAfter);
        EXPECT_EQ(container.read(core::userProvider)->nickName,
                  std::optional<QString>(c.expected ? "小明" : "妈妈"));
    }
}

TEST_F(CheckAccountControllerTest, ASecondSwitchWhileOneRunsIsRefused)
{
    loginAs("main-1", "main-token", "妈妈");
    // Declared before the task that waits on it, so it is destroyed after that task.
    test::Gate gate;
    repository->switchGate = &gate;
    repository->switchAnswer = switchAnswer("child-token", "child-1");
    CheckAccountController &list = controller();

    // A QCoro task starts running when it is called, so the request is already held at the gate
    // when isSwitching is read on the next line.
    auto first = list.switchTo(account("child-1", "小明"));
    EXPECT_TRUE(list.isSwitching());
    // Answers without waiting for the gate. Had it sent a request, the count below would be 2 and
    // this await would hang.
    EXPECT_FALSE(await(list.switchTo(account("child-2", "小红"))));
    gate.open();
    EXPECT_TRUE(await(std::move(first)));

    EXPECT_EQ(repository->count("childUser/changeChildUser"), 1);
    EXPECT_FALSE(list.isSwitching());
    EXPECT_EQ(container.read(core::currentAccountProvider), std::optional<QString>("child-1"));
}

TEST_F(CheckAccountControllerTest, ALoginThatFailsAfterTheProfileWasStoredPutsTheOldAccountBack)
{
    loginAs("main-1", "main-token", "妈妈");
    FailingBlobStore broken;
    // Installed after loginAs, so main-1 was saved through the working store and the switch alone
    // meets the failing one.
    core::BlobStores::setInstance(&broken);
    repository->switchAnswer = switchAnswer("child-token", "child-1");

    EXPECT_FALSE(await(controller().switchTo(account("child-1", "小明"))));
    // The working store returns before the checks read storage, and because broken is a local
    // whose address must not stay registered after the test.
    core::BlobStores::setInstance(&stores.blobs);

    EXPECT_EQ(container.read(core::authProvider), (core::AuthState{true, "main-token", std::nullopt, "main-1"}));
    EXPECT_EQ(container.read(core::userProvider)->nickName, std::optional<QString>("妈妈"));
    EXPECT_EQ(core::UserStorage::nickName(), std::optional<QString>("妈妈"));
    // The old profile had no avatar while the switch answer carries one, so an unset value shows
    // that the newly stored profile was taken back as a whole and not just renamed.
    EXPECT_EQ(core::UserStorage::avatarUrl(), std::nullopt);
    EXPECT_EQ(stores.secret(), std::optional<QString>("main-token"));
    EXPECT_EQ(core::UserStorage::domainIdOrNull(), std::optional<QString>("main-1"));

}

TEST_F(CheckAccountControllerTest, AFailedLoginFromTheLoginPageLeavesNothingStored)
{
    FailingBlobStore broken;
    core::BlobStores::setInstance(&broken);
    repository->switchAnswer = switchAnswer("child-token", "child-1");

    EXPECT_FALSE(await(controller("phone-token").switchTo(account("child-1", "小明"))));
    core::BlobStores::setInstance(&stores.blobs);

    // Nobody was signed in before, so going back means logged out: no profile, secret or domain id
    // may remain from the attempt.
    EXPECT_EQ(container.read(core::authProvider), core::AuthState::loggedOut());
    EXPECT_EQ(container.read(core::userProvider), std::nullopt);
    EXPECT_EQ(core::UserStorage::nickName(), std::nullopt);
    EXPECT_EQ(stores.secret(), std::nullopt);
    EXPECT_EQ(core::UserStorage::domainIdOrNull(), std::nullopt);
}

} // namespace
} // namespace movra::features::account
