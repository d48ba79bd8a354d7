/*
 * Runs the login and sign-out sequences that keep profile, auth state and cached account data in
 * step, and checks both their order and what they leave in the stores. Login puts the profile in
 * place before it announces the auth state; sign-out empties both and part of the caches, and the
 * next login removes the account caches that remain. The sequences accept a Container or a
 * provider's Ref, and expiryHooks ties them to one container for callers that hold only callbacks.
 */
#include "core/auth/auth_session.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/current_account_provider.h"
#include "core/user/user_notifier.h"
#include "core/user/user_storage.h"
#include "tests/core/user/user_test_env.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Container;
using test::await;

class AuthSessionTest : public ::testing::Test
{
protected:
    UserInfo lily() const { return UserInfo{.nickName = "Lily", .avatarUrl = "https://a/1.png", .studyDayTotal = 5}; }

    test::SessionStores stores;
    Container container;
};

TEST_F(AuthSessionTest, LoginPublishesTheProfileBeforeTheLogin)
{
    std::optional<UserInfo> profileWhenLoggedIn;
    // The profile is read at the very moment the login is announced. If it were published later,
    // the value captured here would not be Lily and the comparison below would fail.
    auto subscription = container.listen(authProvider, [&](const AuthState &state) {
        if (state.isLoggedIn)
            profileWhenLoggedIn = container.read(userProvider);
    });
    AppStorage::setString("current_book", "book");

    await(AuthSession::login(container, lily(), QString("d-1"), "tok"));

    EXPECT_EQ(profileWhenLoggedIn, lily());
    EXPECT_EQ(container.read(authProvider), (AuthState{true, "tok", std::nullopt, "d-1"}));
    EXPECT_EQ(UserStorage::nickName(), std::optional<QString>("Lily"));
    EXPECT_FALSE(AppStorage::containsKey("current_book")); // the account caches went
}

TEST_F(AuthSessionTest, SignOutClearsCachesProfileAndLogin)
{
    await(AuthSession::login(container, lily(), QString("d-1"), "tok"));
    // The last key differs from the others: signOut leaves it in place and the following login
    // removes it.
    for (const char *key : {"current_book", "searchHistory", "bookUnitList", "todayStorageBookTopImage"})
        AppStorage::setString(key, "x");

    await(AuthSession::signOut(container));

    EXPECT_EQ(container.read(authProvider), AuthState::loggedOut());
    EXPECT_EQ(container.read(currentAccountProvider), std::nullopt);
    EXPECT_EQ(container.read(userProvider), std::nullopt);
    EXPECT_EQ(stores.secret(), std::nullopt);
    for (const char *key : {"current_book", "searchHistory", "bookUnitList", "nick_name", "domain_key"})
        EXPECT_FALSE(AppStorage::containsKey(key)) << key;
    EXPECT_TRUE(AppStorage::containsKey("todayStorageBookTopImage"));

    // The next login takes the account caches, not what was written since.
    AppStorage::setString("searchHistory", "since");
    // This key is one of the account caches, so login removes it even though it was written after
    // the sign-out; searchHistory is not one of them and stays.
    AppStorage::setString("current_book", "since");
    await(AuthSession::login(container, lily(), QString("d-2"), "tok-2"));
    EXPECT_FALSE(AppStorage::containsKey("todayStorageBookTopImage"));
    EXPECT_FALSE(AppStorage::containsKey("current_book"));
    EXPECT_EQ(AppStorage::getString("searchHistory"), std::optional<QString>("since"));

    // The state after a restart is the one the stores give.
    stores.restart();
    Container fresh;
    EXPECT_EQ(fresh.read(currentAccountProvider), std::optional<QString>("d-2"));
    EXPECT_EQ(fresh.read(userProvider), lily());
}

TEST_F(AuthSessionTest, ExpiryHooksSignOutOnTheGivenContainer)
{
    await(AuthSession::login(container, lily(), QString("d-1"), "tok"));
    QStringList locations;
    const LoginExpiryHooks hooks =
        AuthSession::expiryHooks(container, [&locations](const QString &location) { locations.append(location); });

    await(hooks.signOut());
    EXPECT_FALSE(container.read(authProvider).isLoggedIn);
    EXPECT_EQ(container.read(userProvider), std::nullopt);
    // Signing out does not navigate by itself. The location arrives only when showHome is called,
    // so the caller controls when the page changes.
    EXPECT_TRUE(locations.isEmpty());
    hooks.showHome();
    EXPECT_EQ(locations, QStringList{"/wordbook"});
}

TEST_F(AuthSessionTest, ASequenceRunsThroughAProvidersRef)
{
    // A long-lived provider holding its ref, as the API client's provider does.
    const platform::Provider<std::shared_ptr<platform::Ref>> holder{
        [](platform::Ref &ref) { return std::make_shared<platform::Ref>(ref); }};
    // Reading the provider returns the Ref copied during its build. Changes made through it show
    // up in the container, as both reach the same providers.
    auto ref = container.read(holder);

    await(AuthSession::login(*ref, lily(), QString("d-1"), "tok"));
    EXPECT_EQ(container.read(currentAccountProvider), std::optional<QString>("d-1"));
    await(AuthSession::signOut(*ref));
    EXPECT_EQ(container.read(currentAccountProvider), std::nullopt);
}

} // namespace
} // namespace movra::core
