// The family's accounts with their real views against the in-process API
// stand-in: the choice of a child account after a phone login, switching
// accounts through the dropdown of the wordbook tab's header, and deleting the
// account from "/account/logout". Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/account/child_account/login_child_account_coordinator.h"
#include "features/account/data/account_repository.h"
#include "features/account/deletion/deletion_qml.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/current_account_provider.h"
#include "core/layout/window_layout.h"
#include "core/network/api/api_providers.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/theme/qml_theme.h"
#include "core/user/user_storage.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace movra::features::account {
namespace {

// Used both for requesting the code and for logging in, so the two requests concern the same
// number.
constexpr const char *kFamilyPhone = "13800000001";

// Account-bound data as a page would hold it: rebuilt on every switch.
int accountBoundBuilds = 0;
// It is disposed when nobody listens, so a test that wants to see it rebuild must keep a
// subscription for the whole switch.
const platform::FutureProvider<QString> accountBoundProvider{
    [](platform::Ref &ref) -> QCoro::Task<QString> {
        // Watching, rather than reading once, is what makes a changed account run this body again
        // and raise the counter.
        const auto account = ref.watch(core::currentAccountProvider);
        ++accountBoundBuilds;
        co_return account.value_or(QString());
    },
    {.autoDispose = true, .name = "accountBoundProvider"}};

class AccountFamilyEndToEndTest : public movra::test::StandInTest
{
protected:
    // The types and the theme are set up before the router's view is shown, because the pages it
    // loads use them. The dialog layer is attached after the view, and one frame is spun before a
    // test starts to tap.
    void SetUp() override
    {
        registerSwitcherQml(scene.engine, app);
        registerDeletionQml(scene.engine, app);
        wordbook::registerWordbookHomeQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(QSize(400, 800));
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    AccountRepository &repository() { return *app.read(accountRepositoryProvider); }

    QString baseUrl() const { return QString::fromStdString(server->baseUrl()); }

    // A phone login of the family that is not stored yet.
    LoginResultBean phoneLogin()
    {
        // The code is requested before the login, in the order a user would do it.
        movra::test::await(repository().getVerificationCode(kFamilyPhone));
        return movra::test::await(repository().phoneLogin({.code = "123456", .phone = kFamilyPhone})).data;
    }
    // The family's main account, stored as a login.
    void loginAsMainAccount()
    {
        // Does by hand what the login page would do after a phone login without a child choice: it
        // stores the nickname, domain id and token. A missing token would be stored as an empty
        // string.
        const LoginResultBean login = phoneLogin();
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = login.nickName},
                                                    login.domainId, login.token.value_or(QString())));
    }
    std::optional<QString> currentAccount() { return app.read(core::currentAccountProvider); }

    // Only the HTTP client is replaced. Declared before the scene, the container is destroyed
    // after it, so the views never outlive the state they use.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith(
                                 [this](platform::Ref &) { return makeClient(baseUrl()); })}}};
    movra::test::QuickScene scene;
};

TEST_F(AccountFamilyEndToEndTest, APhoneLoginOfTheFamilyEntersTheChosenChildAccount)
{
    const LoginResultBean login = phoneLogin();
    // Both values are dereferenced below, so the test has to stop here if one is missing.
    ASSERT_TRUE(login.domainId && login.token);
    // Compared as an optional: a missing haveChild passes as well, and just an explicit 0 fails.
    ASSERT_NE(login.haveChild, std::optional<qint64>(0));
    // The phone login alone must not sign anyone in; that happens once an account has been chosen.
    EXPECT_FALSE(app.read(core::authProvider).isLoggedIn);

    LoginChildAccountCoordinator coordinator(app);
    // The task is kept, not awaited, because it finishes after the modal is answered. Awaiting it
    // here would block the taps that answer it.
    auto choice = coordinator.selectAccount(scene.window.contentItem(), *login.domainId, *login.token);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("checkAccountModal"), 10'000));
    // Submitting with no row chosen shows a toast and leaves the modal open, so the same modal can
    // be used for the real choice.
    scene.tap(QStringLiteral("checkAccountSubmit"));
    EXPECT_TRUE(movra::test::runUntil([&] { return toasts().contains("请选择账户"); }));
    scene.tap(QStringLiteral("checkAccountRow1"));
    scene.screenshot(QStringLiteral(MOVRA_FAMILY_SCREENSHOT_DIR), QStringLiteral("family-child-account-modal"));
    scene.tap(QStringLiteral("checkAccountSubmit"));

    // True tells the caller that an account was entered. By then the second row's account,
    // sd-1002, is the stored login.
    EXPECT_TRUE(movra::test::await(std::move(choice)));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("checkAccountModal")));
    EXPECT_EQ(currentAccount(), std::optional<QString>("sd-1002"));
    EXPECT_EQ(app.read(core::userProvider)->nickName, std::optional<QString>("林小红"));
    // The child account is entered with a token of its own, not with the one the phone login
    // returned.
    EXPECT_NE(core::UserStorage::token(), *login.token);
}

TEST_F(AccountFamilyEndToEndTest, TheDropdownSwitchesAccountsAndThePageStays)
{
    loginAsMainAccount();
    // This subscription keeps the auto-disposed provider alive, so its rebuild can be seen after
    // the switch.
    auto bound = app.listen(accountBoundProvider, [](const platform::AsyncValue<QString> &) {});
    ASSERT_TRUE(movra::test::runUntil([&] { return bound.read().hasValue(); }));
    // The counter is a global that other tests in the same process may have raised, so it is
    // compared with a starting value instead of a fixed number.
    const int buildsBefore = accountBoundBuilds;
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHeaderUserEntry")));
    EXPECT_EQ(scene.textOf(QStringLiteral("wordbookHeaderUserName")), "林小明");

    scene.tap(QStringLiteral("wordbookHeaderUserEntry"));
    // Waiting for the third row makes sure the list has loaded before a row is tapped.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("userDropdownRow2"), 10'000));
    scene.screenshot(QStringLiteral(MOVRA_FAMILY_SCREENSHOT_DIR), QStringLiteral("family-user-dropdown"));
    // Choosing the account already in use closes the dropdown with a toast and does not switch.
    scene.tap(QStringLiteral("userDropdownRow0")); // the current account
    EXPECT_TRUE(scene.waitGone(QStringLiteral("userDropdown")));
    EXPECT_TRUE(toasts().contains("已是当前账户"));

    scene.tap(QStringLiteral("wordbookHeaderUserEntry"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("userDropdownRow2"), 10'000));
    scene.tap(QStringLiteral("userDropdownRow2"));
    // The tap returns before the switch is done, so the test waits up to ten seconds for the new
    // account id.
    ASSERT_TRUE(movra::test::runUntil([&] { return currentAccount() == std::optional<QString>("sd-1003"); },
                                      10'000));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("userDropdown")));
    EXPECT_TRUE(toasts().contains("已切换到林小刚的账户"));
    // A switch replaces the account under the page and must not navigate.
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook");
    EXPECT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("wordbookHeaderUserName")) == "林小刚"; }));
    // The value may be absent while the provider reloads, so it is checked before it is
    // dereferenced.
    EXPECT_TRUE(movra::test::runUntil([&] { return bound.read().valueOrNull() && *bound.read().valueOrNull() == "sd-1003"; }));
    EXPECT_GT(accountBoundBuilds, buildsBefore);

    // The new account's list marks it as the current one; in the tablet
    // layout the dropdown is 0.6 of the window wide.
    scene.resize(QSize(1280, 720));
    scene.tap(QStringLiteral("wordbookHeaderUserEntry"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("userDropdownRow2"), 10'000));
    // 1280 * 0.6 gives a width of 768.
    EXPECT_DOUBLE_EQ(scene.find(QStringLiteral("userDropdownBody"))->width(), 1280 * 0.6);
    scene.screenshot(QStringLiteral(MOVRA_FAMILY_SCREENSHOT_DIR), QStringLiteral("family-user-dropdown-tablet-after-switch"));
    QQuickItem *barrier = scene.find(QStringLiteral("dialogBarrier"));
    ASSERT_NE(barrier, nullptr);
    // Clicks at (640, 700), 20 above the window's bottom edge, so that the click lands on the
    // barrier below the dropdown and not on the dropdown itself.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(scene.window.width() / 2, scene.window.height() - 20));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("userDropdown")));
}

TEST_F(AccountFamilyEndToEndTest, DeletingTheAccountSignsOutAndGoesHome)
{
    loginAsMainAccount();
    // Read now, because signing out later removes the stored login, and the request's header is
    // compared with this token at the end.
    const QString oldToken = core::UserStorage::token();
    router().open(QStringLiteral("/account/logout"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("accountDeletionPage")));
    scene.screenshot(QStringLiteral(MOVRA_FAMILY_SCREENSHOT_DIR), QStringLiteral("family-account-deletion-page"));
    scene.tap(QStringLiteral("deletionReason4"));

    // Cancelling sends nothing.
    scene.tap(QStringLiteral("accountDeletionSubmit"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog")));
    scene.screenshot(QStringLiteral(MOVRA_FAMILY_SCREENSHOT_DIR), QStringLiteral("family-account-deletion-confirm"));
    scene.tap(QStringLiteral("confirmPopupCancel"));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog")));
    // Cancelling closes the dialog and leaves the login in place, so the second submit starts from
    // the same state.
    EXPECT_TRUE(app.read(core::authProvider).isLoggedIn);

    scene.tap(QStringLiteral("accountDeletionSubmit"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog")));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/wordbook"; }, 10'000));
    EXPECT_FALSE(app.read(core::authProvider).isLoggedIn);
    EXPECT_EQ(app.read(core::userProvider), std::nullopt);
    // The deletion page must not remain beneath the home page, or going back would return to it
    // without a login.
    EXPECT_FALSE(router().canPop());
    // The loop keeps the last matching call. The assertion after it guards the dereferences below.
    std::optional<tools::ReceivedCall> deletion;
    for (const auto &call : server->calls())
        if (call.path == "user/deleteUser")
            deletion = call;
    ASSERT_TRUE(deletion);
    // The fifth reason, tapped as deletionReason4, is sent as its text and not as an index.
    EXPECT_EQ(platform::Json::parse(deletion->body).value("selectReason", std::string()), "其他");
    // The old token in the header shows that the request went out while the login still existed,
    // before the sign-out cleared it.
    EXPECT_EQ(deletion->headers["token"], oldToken.toStdString());
}

} // namespace
} // namespace movra::features::account
