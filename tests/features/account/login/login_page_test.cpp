/*
 * Tests the page object that QML binds to, and the login prompt, without loading any view.
 * Submitting passes through consent, the login request and, for a family, the account choice, and
 * then finish() toasts and navigates. Consent and choice are replaced by scripted versions handed
 * to attach(), while the router and the session are real, so the tests judge the result by toasts,
 * the current location and the stored login.
 */
#include "features/account/login/login_page.h"

#include "platform/state/engine_container.h"
#include "features/account/login/login_modal.h"
#include "features/account/login/login_page_controller.h"
#include "tests/features/account/login/login_test_env.h"
#include "tests/support/await_task.h"

#include "core/auth/auth_session.h"
#include "core/network/response_error.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "shared/widgets/app_dialogs.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

namespace movra::features::account {
namespace {

using test::mainAccount;

// A child-account choice that answers as the test says.
struct ChoiceScript
{
    // answer is what selectAccount() returns; the other members record what the page passed in and
    // how often it called.
    bool answer = true;
    int calls = 0;
    int disposed = 0;
    QString domainId;
    QString token;
};

// Entering an account signs it in, as the real choice does.
class ScriptedChoice final : public ChildAccountSelection
{
public:
    ScriptedChoice(ChoiceScript &script, platform::Container &container) : script_(script), container_(container) {}
    QCoro::Task<bool> selectAccount(QObject *, QString domainId, QString loginToken) override
    {
        // The local reference names the test's script directly, so nothing after the wait goes
        // through this object.
        ChoiceScript &script = script_;
        ++script.calls;
        script.domainId = domainId;
        script.token = loginToken;
        if (script.answer) {
            core::UserInfo user;
            // The session is stored before true is returned, because finish() may lead to a page
            // that needs a login.
            co_await core::AuthSession::login(container_, std::move(user), domainId, loginToken);
        }
        co_return script.answer;
    }
    void dispose() override { ++script_.disposed; }

private:
    ChoiceScript &script_;
    platform::Container &container_;
};

class LoginPageTest : public test::LoginTestEnv
{
protected:
    LoginPageTest()
    {
        page = std::make_unique<LoginPage>();
        // The consent replacement counts its calls and answers with consentAnswer. It also keeps
        // the callback behind the dialog's links, so a test can follow a link without a dialog.
        page->attach(container, {.agreePrivacy = [this](QObject *, std::function<void(int)> open)
                                     -> QCoro::Task<bool> {
                                     ++consentShown;
                                     openAgreement = std::move(open);
                                     co_return consentAnswer;
                                 },
                                 .childAccountSelection = [this](platform::Container &scope) {
                                     return std::make_unique<ScriptedChoice>(choice, scope);
                                 }});
    }
    ~LoginPageTest() override { shared::AppDialogs::setPresenterForTests({}); }

    platform::Router &router() { return *container.read(router::appRouterProvider); }
    // Opens the login page the way the pupil reaches it.
    void open(const QString &location, const QString &from = {})
    {
        router().push(location);
        page->setFrom(from);
    }
    // The number and code pass validation, so a submit gets as far as the repository.
    void typeValidFields()
    {
        page->editPhone("13800000002");
        page->editCode("123456");
    }
    // Goes through the controller, which holds the agreement state the page reads.
    void tickAgreement() { container.read(loginPageControllerProvider.notifier()).toggleAgreement(); }

    std::unique_ptr<LoginPage> page;
    ChoiceScript choice;
    bool consentAnswer = false;
    int consentShown = 0;
    std::function<void(int)> openAgreement;
};

// A target is accepted only as a path inside the app, starting with exactly one slash. Anything
// else is ignored and the page goes back to what it was opened over, or to /wordbook when there is
// nothing beneath it.
TEST_F(LoginPageTest, FinishingLeadsToFromBackOrHome)
{
    // Signed in beforehand, since /reading/calendar would otherwise redirect to the login page
    // again.
    movra::test::await(core::AuthSession::login(container, {}, QStringLiteral("d-1"), QStringLiteral("t-1")));
    const struct
    {
        const char *name;
        const char *openedOver; // the tab the page was pushed over; none: the only page
        QString from;
        QString landsOn;
        int rootPages;          // pages on the root stack afterwards
    } cases[] = {
        {"from accepted", "/wordbook", "/reading/calendar", "/reading/calendar", 2},
        {"from with a query", "/wordbook", "/plan?x=1", "/plan", 2},
        {"two slashes refused: back", "/spoken", "//evil.example/x", "/spoken", 1},
        {"absolute address refused: back", "/my", "https://evil.example/x", "/my", 1},
        {"relative path refused: back", "/spoken", "plan", "/spoken", 1},
        {"no from: back to the home tab", "/wordbook", "", "/wordbook", 1},
        {"no from: back to another tab", "/reading", "", "/reading", 1},
        {"only route: home", nullptr, "", "/wordbook", 1},
    };
    for (const auto &c : cases) {
        // Toasts pile up across cases; without the reset the second case would see two.
        core::AppToast::resetForTests();
        // go() makes the tab the base of the stack and push() lays the login page over it. In the
        // else branch the login page is the base, so there is nothing to go back to.
        if (c.openedOver) {
            router().go(QString::fromLatin1(c.openedOver));
            router().push("/login");
        } else {
            router().go("/login");
        }
        page->setFrom(c.from);
        page->finish();
        EXPECT_EQ(toasts(), QStringList{"登录成功"}) << c.name;
        EXPECT_EQ(router().currentMatchedLocation(), c.landsOn) << c.name;
        // An accepted target takes the place of the login page, so two root pages remain: the tab
        // and the target. Going back leaves only the tab.
        EXPECT_EQ(router().rootPageKeys().size(), c.rootPages) << c.name;
    }
}

// Declining must leave the box clear and send nothing. The second submit asks again because of
// that, and agreeing logs in within the same submitNow() call.
TEST_F(LoginPageTest, WithoutTheAgreementTheConsentDialogComesFirst)
{
    typeValidFields();
    repository->loginResult = mainAccount();

    consentAnswer = false; // "取消" or a tap outside
    movra::test::await(page->submitNow());
    EXPECT_EQ(consentShown, 1);
    EXPECT_TRUE(repository->loginParams.empty());
    EXPECT_FALSE(page->agreement());

    open("/login");
    consentAnswer = true; // "同意并继续": ticks the box and logs in at once
    movra::test::await(page->submitNow());
    EXPECT_EQ(consentShown, 2);
    EXPECT_TRUE(page->agreement());
    EXPECT_EQ(repository->loginParams.size(), 1u);
    EXPECT_TRUE(auth().isLoggedIn);
    EXPECT_EQ(toasts(), QStringList{"登录成功"});
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook");
}

TEST_F(LoginPageTest, TheConsentLinksOpenTheAgreementPages)
{
    // The box is clear, so this submit reaches the consent step, which hands over the link
    // callback.
    movra::test::await(page->submitNow());
    ASSERT_TRUE(openAgreement);
    openAgreement(2);
    EXPECT_EQ(router().currentUri(), "/account/user-agreement?id=2");
    openAgreement(1);
    EXPECT_EQ(router().currentUri(), "/account/user-agreement?id=1");
}

TEST_F(LoginPageTest, InvalidFieldsSendNothingAndToastNothing)
{
    // Without the tick the submit would stop at the consent step and never check the fields.
    tickAgreement();
    page->editPhone("123");
    movra::test::await(page->submitNow());
    EXPECT_TRUE(repository->loginParams.empty());
    EXPECT_EQ(page->phoneError(), "手机号码不正确");
    EXPECT_EQ(page->codeError(), "请输入验证码");
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(LoginPageTest, AFailureIsToastedOnceAndCleared)
{
    tickAgreement();
    typeValidFields();
    repository->login.error =
        std::make_exception_ptr(core::ResponseError(core::ResponseBase{.code = 500, .msg = "验证码错误"}));
    movra::test::await(page->submitNow());
    EXPECT_EQ(toasts(), QStringList{"验证码错误"});
    // The message is cleared once toasted, so a later state change cannot toast it again.
    EXPECT_EQ(page->state().errorMessage, std::nullopt);
    EXPECT_EQ(page->code(), "123456"); // the typed texts stay
}

// The page may finish only when the choice reports true. Until then it stays on /login without a
// success toast, and the pupil can submit again.
TEST_F(LoginPageTest, AFamilyLoginFinishesOnlyWhenAnAccountWasEntered)
{
    open("/reading/calendar"); // redirected: "/login?from=%2Freading%2Fcalendar"
    ASSERT_EQ(router().currentMatchedLocation(), "/login");
    // This page object was created by the fixture, not by the route, so the test hands it the
    // target from the redirect.
    page->setFrom("/reading/calendar");
    tickAgreement();
    typeValidFields();
    repository->loginResult = mainAccount();
    repository->loginResult.haveChild = 1;
    repository->loginResult.domainId = "d-family";
    repository->loginResult.token = "t-family";

    choice.answer = false; // dismissed, or the switch failed
    movra::test::await(page->submitNow());
    EXPECT_EQ(choice.calls, 1);
    // The choice works with the domain and token of the family login itself, which have not been
    // stored anywhere yet.
    EXPECT_EQ(choice.domainId, "d-family");
    EXPECT_EQ(choice.token, "t-family");
    EXPECT_EQ(router().currentMatchedLocation(), "/login");
    EXPECT_TRUE(toasts().isEmpty());

    choice.answer = true;
    movra::test::await(page->submitNow());
    EXPECT_EQ(choice.calls, 2);
    EXPECT_EQ(toasts(), QStringList{"登录成功"});
    EXPECT_EQ(router().currentMatchedLocation(), "/reading/calendar");

    // Two submits used the choice, yet it is disposed once, when the page goes.
    page.reset();
    EXPECT_EQ(choice.disposed, 1);
}

// The focus moves only for a code that was really sent; after a failure the pupil stays where they
// were.
TEST_F(LoginPageTest, ASentCodeMovesTheFocusIntoTheCodeField)
{
    QSignalSpy focus(page.get(), &LoginPage::focusCodeRequested);
    page->editPhone("13800000001");
    repository->code.error =
        std::make_exception_ptr(core::ResponseError(core::ResponseBase{.code = 500, .msg = "失败"}));
    movra::test::await(page->sendCodeNow());
    EXPECT_EQ(focus.count(), 0);
    repository->code.error = nullptr;
    movra::test::await(page->sendCodeNow());
    EXPECT_EQ(focus.count(), 1);
    EXPECT_TRUE(page->isCountingDown());
    EXPECT_EQ(page->countdown(), 60);
}

// With the login page as the only route, back() must do nothing instead of emptying the stack.
TEST_F(LoginPageTest, TheBarGoesBackOnlyWhenItCan)
{
    router().go("/login");
    page->back();
    EXPECT_EQ(router().currentMatchedLocation(), "/login");
    router().go("/wordbook");
    router().push("/login");
    page->back();
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook");
}

// show() receives nothing but the calling object, so the fixture gives that object a QML context
// whose engine carries the container. The presenter records the dialog's properties and returns
// the scripted answer in place of a real dialog.
class LoginModalTest : public test::LoginTestEnv
{
protected:
    LoginModalTest()
    {
        platform::EngineContainer::attach(engine, container);
        caller = std::make_unique<QObject>();
        QQmlEngine::setContextForObject(caller.get(), engine.rootContext());
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl, QVariantMap properties, shared::DialogOptions options)
                -> QCoro::Task<std::optional<QVariant>> {
                shown.append(properties);
                dismissible = options.barrierDismissible;
                co_return answer;
            });
    }
    // The presenter is global and captures this fixture, so it must not stay set after the fixture
    // is gone.
    ~LoginModalTest() override { shared::AppDialogs::setPresenterForTests({}); }

    platform::Router &router() { return *container.read(router::appRouterProvider); }

    // Declared before the caller, so the engine outlives the object that refers to its context.
    QQmlEngine engine;
    std::unique_ptr<QObject> caller;
    QList<QVariantMap> shown;
    // Starts as true, so the test's false can only come from the options that were passed.
    bool dismissible = true;
    std::optional<QVariant> answer;
};

TEST_F(LoginModalTest, ConfirmingOpensTheLoginPage)
{
    answer = QVariant(true);
    movra::test::await(LoginModal::show(caller.get()));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].value("title"), "登录提示");
    EXPECT_EQ(shown[0].value("message"), "登录后才可使用功能，是否登录？");
    EXPECT_EQ(shown[0].value("cancelLabel"), "取消");
    EXPECT_EQ(shown[0].value("confirmLabel"), "去登录");
    EXPECT_FALSE(dismissible);
    EXPECT_EQ(router().currentUri(), "/login");
}

// Two ways to end on the page the pupil was on: a refusal, and a confirmation that comes back
// after the calling view has gone.
TEST_F(LoginModalTest, CancellingOrALostCallerOpensNothing)
{
    answer = QVariant(false);
    movra::test::await(LoginModal::show(caller.get()));
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook");

    answer = QVariant(true);
    shared::AppDialogs::setPresenterForTests(
        [this](QUrl, QVariantMap, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
            // Destroyed while show() is still waiting, so show() has to notice after the wait that
            // its caller no longer exists.
            caller.reset(); // the calling view closes while the prompt is up
            co_return QVariant(true);
        });
    movra::test::await(LoginModal::show(caller.get()));
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook");
}

} // namespace
} // namespace movra::features::account
