/*
 * Drives logins and logouts through authProvider's notifier and compares the views of one session:
 * the provider state, the account id derived from it and what the stores hold. Each test gets its
 * own SessionStores and Container. A second Container built after stores.restart() plays the part
 * of a new run, because its providers have only the stores to build from.
 */
#include "core/auth/auth_notifier.h"

#include "core/auth/current_account_provider.h"
#include "core/user/user_storage.h"
#include "tests/core/user/user_test_env.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Container;
using test::await;

class AuthNotifierTest : public ::testing::Test
{
protected:
    // Stores a login the way an earlier run left it, then starts again.
    void storedLogin(const std::optional<QString> &token, const std::optional<QString> &domain,
                     const std::optional<QString> &openId)
    {
        // An absent value writes nothing, so a case can start with a key missing rather than
        // empty. The token goes through SecureTokenStore, the other two are plain AppStorage
        // strings.
        if (token)
            await(SecureTokenStore::save(*token));
        if (domain)
            AppStorage::setString("domain_key", *domain);
        if (openId)
            AppStorage::setString("auth_open_id", *openId);
        stores.restart();
    }

    test::SessionStores stores;
    Container container;
};

TEST_F(AuthNotifierTest, StartsFromTheStores)
{
    struct Case
    {
        const char *name;
        std::optional<QString> token, domain, openId;
        AuthState state;
        std::optional<QString> account;
    };
    // The token alone decides whether anyone is logged in. With a token but no domain the account
    // is "", while without a token it is nullopt, even though d-1 and o are still stored.
    const Case cases[] = {
        {"token and domain", "t", "d-1", "o", {true, "t", "o", "d-1"}, "d-1"},
        {"token without domain", "t", std::nullopt, std::nullopt, {true, "t", std::nullopt, std::nullopt}, ""},
        {"no token", std::nullopt, "d-1", "o", AuthState::loggedOut(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storedLogin(c.token, c.domain, c.openId);
        Container fresh;
        EXPECT_EQ(fresh.read(authProvider), c.state);
        EXPECT_EQ(fresh.read(currentAccountProvider), c.account);
        // storedLogin writes only the values a case has, so without this the second case would
        // still find d-1 and o from the first.
        await(UserStorage::clearCredentials());
    }
}

TEST_F(AuthNotifierTest, LoginStoresCredentialsAndSurvivesARestart)
{
    await(container.read(authProvider.notifier()).login(QString("d-1"), "tok"));

    EXPECT_EQ(container.read(authProvider), (AuthState{true, "tok", std::nullopt, "d-1"}));
    EXPECT_EQ(UserStorage::token(), "tok");
    stores.restart();
    Container fresh;
    EXPECT_EQ(fresh.read(authProvider), (AuthState{true, "tok", std::nullopt, "d-1"}));
}

TEST_F(AuthNotifierTest, LoginWithAnEmptyDomainIdLeavesNone)
{
    // An older id is stored first, so the test shows that an empty id removes it and does not
    // merely skip the write.
    AppStorage::setString("domain_key", "previous");
    await(container.read(authProvider.notifier()).login(QString(), "tok"));

    EXPECT_EQ(container.read(authProvider).domainId, std::nullopt);
    EXPECT_EQ(container.read(currentAccountProvider), std::optional<QString>(""));
    EXPECT_EQ(UserStorage::domainIdOrNull(), std::nullopt);
}

TEST_F(AuthNotifierTest, TheCurrentAccountRebuildsItsDependentsOnlyWhenItChanges)
{
    int builds = 0;
    const platform::Provider<int> dependent{[&builds](platform::Ref &ref) {
        ref.watch(currentAccountProvider);
        return ++builds;
    }};
    std::vector<std::optional<QString>> accounts;
    auto accountSub = container.listen(currentAccountProvider,
                                       [&](const std::optional<QString> &next) { accounts.push_back(next); });
    // The empty listener keeps the provider in use, so account changes rebuild it although nothing
    // reads it again.
    auto dependentSub = container.listen(dependent, [](const int &) {});
    auto &auth = container.read(authProvider.notifier());

    await(auth.login(QString("d-1"), "tok-1"));
    await(auth.login(QString("d-1"), "tok-2")); // same account, new token: no rebuild
    await(auth.login(QString("d-2"), "tok-3")); // account switch
    await(auth.logout());

    // Four calls give three entries, as the second login keeps d-1. The listener hears changes
    // only, so the initial nullopt is not listed; builds is therefore 1 + 3 = 4.
    const std::vector<std::optional<QString>> expected{QString("d-1"), QString("d-2"), std::nullopt};
    EXPECT_EQ(accounts, expected);
    EXPECT_EQ(builds, 4); // the first build and one per change
}

TEST_F(AuthNotifierTest, LogoutClearsTheCredentials)
{
    await(container.read(authProvider.notifier()).login(QString("d-1"), "tok"));
    // The login above leaves no open id, so one is written by hand for logout to remove.
    AppStorage::setString("auth_open_id", "o");

    await(container.read(authProvider.notifier()).logout());

    EXPECT_EQ(container.read(authProvider), AuthState::loggedOut());
    EXPECT_EQ(stores.secret(), std::nullopt);
    for (const char *key : {"auth_open_id", "domain_key", "auth_token"})
        EXPECT_FALSE(AppStorage::containsKey(key)) << key;
}

TEST(AuthStateJson, HasTheFourKeys)
{
    const AuthState state{true, "t", std::nullopt, "d"};
    const auto json = state.toJson();
    // The comparison is on text, so key order counts, and an absent openId must appear as null
    // instead of being left out.
    EXPECT_EQ(json.dump(), R"({"isLoggedIn":true,"token":"t","openId":null,"domainId":"d"})");
    EXPECT_EQ(AuthState::fromJson(json), state);
}

} // namespace
} // namespace movra::core
