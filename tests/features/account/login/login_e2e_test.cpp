// The login page with its real views against the in-process API stand-in:
// a logged-out pupil asks for a login-required page, is sent to the login
// page, logs in and lands on the page first asked for. Screenshots go to
// the build folder's screenshots/ when the platform can draw.

#include "features/account/login/login_qml.h"

#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/layout/window_layout.h"
#include "core/network/api/api_providers.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/widgets/app_dialogs.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace movra::features::account {
namespace {

// Members are destroyed in reverse order, so the scene goes before the container whose providers
// its views read.
class LoginEndToEndTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        // Both registrations come before showRouter(), because QML must know the types by the time
        // the views that use them are loaded.
        registerLoginQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(QSize(400, 800));
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }

    QString baseUrl() const { return QString::fromStdString(server->baseUrl()); }
    // Polls instead of comparing once, since the text follows an event or an answer that may
    // arrive later. The expected text is decoded as UTF-8 because the messages are Chinese.
    bool textBecomes(const QString &name, const char *text)
    {
        return movra::test::runUntil([&] { return scene.textOf(name) == QString::fromUtf8(text); });
    }
    // Pushes a page that needs a login and expects the redirect. An ASSERT in this helper ends the
    // helper alone; the calling test goes on.
    void openLoginFromCalendar()
    {
        router().push(QStringLiteral("/reading/calendar"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("loginPage")));
        // The slashes of the target are percent-encoded, so the whole path travels as one query
        // value.
        EXPECT_EQ(router().currentUri(), "/login?from=%2Freading%2Fcalendar");
    }
    void sendCodeFor(const QString &phone)
    {
        scene.type(QStringLiteral("phoneFieldInput"), phone);
        EXPECT_EQ(scene.textOf(QStringLiteral("phoneFieldInput")), phone);
        scene.tap(QStringLiteral("sendCodeButton"));
        // Matching only the end of the label accepts whatever second the countdown has reached.
        ASSERT_TRUE(movra::test::runUntil([&] { return scene.textOf("sendCodeLabel").endsWith("s后重新发送"); }));
    }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith(
                                 [this](platform::Ref &) { return makeClient(baseUrl()); })}}};
    movra::test::QuickScene scene;
};

TEST_F(LoginEndToEndTest, AFamilyLoginPicksAChildAccountAndLandsOnThePageAskedFor)
{
    openLoginFromCalendar();
    sendCodeFor(QStringLiteral("13800000001"));
    // Seven characters are typed and the field drops the letter, which leaves the six digits a
    // valid code needs.
    scene.type(QStringLiteral("codeFieldInput"), QStringLiteral("12a3456"));
    EXPECT_EQ(scene.textOf(QStringLiteral("codeFieldInput")), "123456");
    // Ticked before submitting; with the box clear, the consent dialog would come up instead of
    // the account modal.
    scene.tap(QStringLiteral("agreementTick"));
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-phone"));
    // The tablet size is used for one picture. The typed texts have to survive both resizes,
    // because the submit below relies on them.
    scene.resize(QSize(1280, 720));
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-tablet-landscape"));
    scene.resize(QSize(400, 800));

    scene.tap(QStringLiteral("loginSubmit"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("checkAccountModal"), 10'000));
    EXPECT_FALSE(app.read(core::authProvider).isLoggedIn); // nothing stored before the choice
    scene.tap(QStringLiteral("checkAccountRow1"));
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-child-account-modal"));
    scene.tap(QStringLiteral("checkAccountSubmit"));

    // The route changes only after the chosen account has been entered, so both the sign-in and
    // the navigation are waited for here.
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/reading/calendar"; },
                                      10'000));
    EXPECT_TRUE(app.read(core::authProvider).isLoggedIn);
    EXPECT_TRUE(toasts().contains("登录成功"));
    router().pop();
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook"); // the login page is not in the history
}

TEST_F(LoginEndToEndTest, APlainAccountAgreesInTheDialogAndLandsOnThePageAskedFor)
{
    openLoginFromCalendar();
    scene.tap(QStringLiteral("loginSubmit")); // empty fields, box clear: the consent dialog
    ASSERT_TRUE(scene.waitFor(QStringLiteral("agreePrivacyDialog")));
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-agree-privacy-dialog"));
    scene.tap(QStringLiteral("agreePrivacyCancel"));
    // The dialog has to be gone before the fields beneath it are typed into.
    EXPECT_TRUE(scene.waitGone(QStringLiteral("agreePrivacyDialog")));

    sendCodeFor(QStringLiteral("13800000002"));
    scene.type(QStringLiteral("codeFieldInput"), QStringLiteral("123456"));
    scene.tap(QStringLiteral("loginSubmit"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("agreePrivacyDialog")));
    // Agreeing ticks the box and carries on with the login, so no second tap on the submit button
    // follows.
    scene.tap(QStringLiteral("agreePrivacyAgree"));

    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/reading/calendar"; },
                                      10'000));
    EXPECT_EQ(app.read(core::authProvider).domainId.has_value(), true);
    EXPECT_TRUE(toasts().contains("登录成功"));
}

// The box is ticked first because an unticked one leads to the consent dialog before the fields
// are checked. The phone "123" is malformed and the code is left empty, so one submit must show
// two different errors.
TEST_F(LoginEndToEndTest, FieldErrorsShowUnderTheFields)
{
    openLoginFromCalendar();
    scene.tap(QStringLiteral("agreementTick"));
    scene.type(QStringLiteral("phoneFieldInput"), QStringLiteral("123"));
    scene.tap(QStringLiteral("loginSubmit"));
    EXPECT_TRUE(textBecomes(QStringLiteral("phoneFieldError"), "手机号码不正确"));
    EXPECT_TRUE(textBecomes(QStringLiteral("codeFieldError"), "请输入验证码"));
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-field-errors"));
    // The clear button empties the field and re-checks the shown error.
    scene.tap(QStringLiteral("phoneFieldClear"));
    // An empty phone has its own message, so the error changes from "incorrect" to "please enter"
    // instead of disappearing.
    EXPECT_TRUE(textBecomes(QStringLiteral("phoneFieldError"), "请输入手机号码"));
    scene.resize(QSize(400, 480)); // a low window: the paddings shrink
    scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QStringLiteral("login-low-window"));
}

} // namespace
} // namespace movra::features::account
