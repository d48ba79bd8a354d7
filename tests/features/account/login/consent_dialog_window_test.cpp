// The consent dialog of the login page in a real X window: its agreement
// links open the agreement page above the dialog, which stays open and is
// shown again when the pupil comes back. Screenshots go to the build
// folder's screenshots/.

#include "features/account/login/login_qml.h"
#include "features/account/login/login_page_controller.h"

#include "tests/support/arrival.h"
#include "tests/features/account/login/login_test_env.h"
#include "tests/support/quick_scene.h"
#include "tests/support/x_display.h"

#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

MOVRA_TEST_PROGRAM_ON_X_DISPLAY()
MOVRA_TEST_PROGRAM_WITH_WEB_ENGINE()

namespace movra::features::account {
namespace {

class ConsentDialogWindowTest : public test::LoginTestEnv
{
protected:
    void SetUp() override
    {
        if (!movra::test::onXDisplay())
            GTEST_SKIP() << "needs the X display of tools/run-tests-in-session.sh (MOVRA_TEST_DISPLAY)";
        registerLoginQml(scene.engine, container);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
        scene.resize(QSize(400, 800));
        router::showRouter(scene.engine, router(), scene.window.contentItem(), false);
        scene.attachDialogLayer();
    }

    std::shared_ptr<platform::Router> router() { return container.read(router::appRouterProvider); }
    void shot(const char *name)
    {
        scene.screenshot(QStringLiteral(MOVRA_LOGIN_SCREENSHOT_DIR), QString::fromLatin1(name));
    }
    // Taps the link `href` of a rich text item where the text shows it.
    void tapLink(const QString &textItem, const QString &href)
    {
        QQuickItem *text = scene.find(textItem);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
        for (qreal y = 1; y < text->height(); y += 2) {
            for (qreal x = 1; x < text->width(); x += 2) {
                QString link;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                          Q_ARG(qreal, y));
                if (link == href) {
                    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, text->mapToScene({x, y}).toPoint());
                    movra::test::processPending();
                    return;
                }
            }
        }
        FAIL() << "no link " << href.toStdString();
    }

    movra::test::QuickScene scene;
};

TEST_F(ConsentDialogWindowTest, AnAgreementLinkShowsTheAgreementAboveTheOpenDialog)
{
    router()->open(QStringLiteral("/login"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("loginPage")));
    scene.tap(QStringLiteral("loginSubmit")); // the box is clear: the consent dialog
    ASSERT_TRUE(scene.waitFor(QStringLiteral("agreePrivacyDialog")));
    ASSERT_EQ(shared::AppDialogs::openItems().size(), 1);
    const QPointer<QQuickItem> dialog = shared::AppDialogs::openItems().front();

    tapLink(QStringLiteral("agreePrivacyText"), QStringLiteral("privacy"));
    EXPECT_EQ(router()->currentUri(), "/account/user-agreement?id=2");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("webViewLoader")));
    // The agreement page covers the dialog and its barrier; the dialog is
    // still open behind it.
    ASSERT_TRUE(movra::test::runUntil([&] { return dialog && !dialog->isVisible(); }));
    EXPECT_EQ(shared::AppDialogs::openItems().size(), 1);
    EXPECT_EQ(scene.textOf(QStringLiteral("navBarTitle")), "隐私政策");
    shot("login-agreement-above-consent-dialog");

    scene.tap(QStringLiteral("navBarBack"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("agreePrivacyDialog")));
    EXPECT_EQ(router()->currentMatchedLocation(), "/login");
    shot("login-consent-dialog-after-agreement");

    // The pupil read it and agrees: the box is ticked.
    scene.tap(QStringLiteral("agreePrivacyAgree"));
    EXPECT_TRUE(movra::test::runUntil([&] { return shared::AppDialogs::openItems().isEmpty(); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return container.read(loginPageControllerProvider).agreement; }));
}

} // namespace
} // namespace movra::features::account
