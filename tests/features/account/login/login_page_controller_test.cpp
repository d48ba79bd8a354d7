/*
 * Drives the login page controller without any view, against the scripted repository and a clock
 * the test moves by hand. Requests go through sendCode(), login() or authLogin(), and a login
 * result is then passed to completeLogin(), which stores the session or points to the
 * child-account choice. Tests read the outcome from the page state, the auth and user providers
 * and the recorded repository arguments. Several tests hold a request open to check what happens
 * when a second one starts or the page closes in the meantime.
 */
#include "features/account/login/login_page_controller.h"

#include "tests/features/account/login/login_test_env.h"
#include "tests/support/await_task.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/http/http_error.h"

namespace movra::features::account {
namespace {

using test::LoginTestEnv;
using test::mainAccount;

// The page member stands for the open page: its subscription keeps the controller's provider alive
// until closePage() ends it.
class LoginPageControllerTest : public LoginTestEnv
{
protected:
    LoginPageController &controller() { return container.read(loginPageControllerProvider.notifier()); }
    const LoginPageState &state() { return page.read(); }
    // The page goes: its subscription closes and the provider is disposed.
    void closePage()
    {
        // The provider is not necessarily gone when close() returns, so the helper waits until the
        // container no longer has it.
        page.close();
        ASSERT_TRUE(movra::test::runUntil([&] { return !container.exists(loginPageControllerProvider); }));
    }

    platform::Subscription<LoginPageState> page =
        container.listen(loginPageControllerProvider, [](const LoginPageState &) {});
};

// A failure answered by the server; its msg is the text the user is expected to see.
std::exception_ptr responseError(const QString &msg)
{
    return std::make_exception_ptr(core::ResponseError(core::ResponseBase{.code = 500, .msg = msg}));
}

std::exception_ptr notifiedNetworkError()
{
    platform::HttpError error(platform::HttpErrorKind::connectionError, {}, QStringLiteral("refused"));
    // make_exception_ptr copies the error, so the mark has to be set before that line.
    core::markNetworkErrorNotified(error);
    return std::make_exception_ptr(error);
}

// An ordinary number has eleven digits: ten, twelve or a letter among them are refused, and so is
// "12..." for its second digit. The prefix "200" skips these checks, while "20" falls short of it.
// An empty phone gets its own message.
TEST(LoginPhoneValidation, FollowsTheNumberRules)
{
    const struct
    {
        QString phone;
        std::optional<QString> error;
    } cases[] = {
        {"", QStringLiteral("请输入手机号码")},
        {"13800000001", std::nullopt},
        {"19912345678", std::nullopt},
        {"20012345678", std::nullopt},
        {"200", std::nullopt},           // the server's test numbers: anything after "200"
        {"200abc", std::nullopt},
        {"12800000001", QStringLiteral("手机号码不正确")},
        {"1380000000", QStringLiteral("手机号码不正确")},
        {"138000000012", QStringLiteral("手机号码不正确")},
        {"1380000000a", QStringLiteral("手机号码不正确")},
        {"20", QStringLiteral("手机号码不正确")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoginPageController::validatePhone(c.phone), c.error) << c.phone.toStdString();
    // A code that is too short and one that is too long share the message used for a missing code.
    EXPECT_EQ(LoginPageController::validateCode("12345"), QStringLiteral("请输入验证码"));
    EXPECT_EQ(LoginPageController::validateCode("1234567"), QStringLiteral("请输入验证码"));
    EXPECT_EQ(LoginPageController::validateCode("123456"), std::nullopt);
}

// Errors appear on submit, not while typing. Once one is shown, each edit checks the field again,
// so the error can change its text before it goes away.
TEST_F(LoginPageControllerTest, InvalidFieldsShowBothErrorsAndClearThemselvesWhenValid)
{
    controller().onPhoneChanged("1"); // no error shown yet: typing changes nothing
    EXPECT_EQ(state().phoneError, std::nullopt);

    // Both fields are checked even though the phone already fails, and no request is made.
    EXPECT_EQ(movra::test::await(controller().login("", "12345")), std::nullopt);
    EXPECT_EQ(state().phoneError, QStringLiteral("请输入手机号码"));
    EXPECT_EQ(state().codeError, QStringLiteral("请输入验证码"));
    EXPECT_TRUE(repository->loginParams.empty());

    controller().onCodeChanged("123456");
    EXPECT_EQ(state().codeError, std::nullopt);
    controller().onPhoneChanged("138");
    EXPECT_EQ(state().phoneError, QStringLiteral("手机号码不正确"));
    controller().onPhoneChanged("13800000001");
    EXPECT_EQ(state().phoneError, std::nullopt);
    EXPECT_FALSE(state().isLogging);
}

// The countdown belongs to the controller and runs on the fake clock, one step per 1000 ms.
// Sending is blocked until it ends.
TEST_F(LoginPageControllerTest, ASentCodeCountsDownFromSixtyAndFreesOnTheSixtiethTick)
{
    movra::test::await(controller().sendCode("13800000001"));
    EXPECT_EQ(repository->codePhones, QStringList{"13800000001"});
    EXPECT_TRUE(state().isCountingDown);
    EXPECT_TRUE(state().hasSentVerificationCode);
    EXPECT_FALSE(state().isSendingCode);
    EXPECT_EQ(state().countdown, 60);

    clock.advance(platform::Millis(1000));
    EXPECT_EQ(state().countdown, 59);
    // While it runs nothing is asked for, and nothing is even validated.
    movra::test::await(controller().sendCode(""));
    EXPECT_EQ(repository->codePhones.size(), 1);
    EXPECT_EQ(state().phoneError, std::nullopt);

    // With the first second that makes 59 ticks, so 60 - 59 = 1 is left and the button is still
    // blocked.
    clock.advance(platform::Millis(58'000));
    EXPECT_EQ(state().countdown, 1);
    EXPECT_TRUE(state().isCountingDown);
    clock.advance(platform::Millis(1000));
    EXPECT_FALSE(state().isCountingDown);
    // The last tick puts the value back to 60 instead of leaving 0, ready for the next code;
    // isCountingDown alone tells that it has stopped.
    EXPECT_EQ(state().countdown, 60);
    EXPECT_TRUE(state().hasSentVerificationCode);
    EXPECT_EQ(clock.pendingTimers(), 0);

    movra::test::await(controller().sendCode("13800000001"));
    EXPECT_EQ(repository->codePhones.size(), 2);
}

// The countdown starts only after a successful answer, so a refused request leaves no timer behind
// and a retry is possible immediately.
TEST_F(LoginPageControllerTest, AFailedCodeRequestLeavesTheButtonFreeAtOnce)
{
    repository->code.error = responseError("发送太频繁");
    movra::test::await(controller().sendCode("13800000001"));
    EXPECT_FALSE(state().isSendingCode);
    EXPECT_FALSE(state().isCountingDown);
    EXPECT_FALSE(state().hasSentVerificationCode);
    EXPECT_EQ(state().errorMessage, QStringLiteral("发送太频繁"));
    EXPECT_EQ(clock.pendingTimers(), 0);

    controller().clearError();
    // The scripted error would otherwise be thrown again on the retry.
    repository->code.error = nullptr;
    movra::test::await(controller().sendCode("13800000001"));
    EXPECT_TRUE(state().isCountingDown);
}

TEST_F(LoginPageControllerTest, AnInvalidNumberIsNotSent)
{
    movra::test::await(controller().sendCode("123"));
    EXPECT_TRUE(repository->codePhones.isEmpty());
    EXPECT_EQ(state().phoneError, QStringLiteral("手机号码不正确"));
    EXPECT_FALSE(state().isSendingCode);
}

// A server refusal puts its msg into errorMessage. A network error marked as notified sets none,
// because the user would be told twice. Either way isLogging must drop back, or further logins
// would be refused.
TEST_F(LoginPageControllerTest, FailedRequestsGiveTheUserFacingMessageUnlessTheClientToldIt)
{
    repository->login.error = responseError("验证码错误");
    EXPECT_EQ(movra::test::await(controller().login("13800000001", "123456")), std::nullopt);
    EXPECT_EQ(state().errorMessage, QStringLiteral("验证码错误"));
    EXPECT_FALSE(state().isLogging);

    repository->login.error = notifiedNetworkError();
    EXPECT_EQ(movra::test::await(controller().login("13800000001", "123456")), std::nullopt);
    EXPECT_EQ(state().errorMessage, std::nullopt); // cleared by the new request, none set
    EXPECT_FALSE(state().isLogging);
}

// login() returns the account and completeLogin() stores it, so the session is checked after the
// second call. registerStatus 1 marks a new account, which is what triggers registerAdsUser().
TEST_F(LoginPageControllerTest, TheMainAccountIsSignedInAndANewOneReported)
{
    repository->loginResult = mainAccount();
    repository->loginResult.registerStatus = 1;
    // A book left in storage from before; the login has to remove it so that it does not carry
    // over to this account.
    core::AppStorage::setString(QStringLiteral("current_book"), QStringLiteral("{\"bookId\":3}"));

    const auto result = movra::test::await(controller().login("13800000002", "123456"));
    ASSERT_TRUE(result);
    ASSERT_EQ(repository->loginParams.size(), 1u);
    EXPECT_EQ(repository->loginParams[0].phone, "13800000002");
    EXPECT_EQ(repository->loginParams[0].code, "123456");

    EXPECT_EQ(movra::test::await(controller().completeLogin(*result)), LoginDestination::previousPage);
    EXPECT_FALSE(state().isLogging);
    EXPECT_EQ(auth().isLoggedIn, true);
    EXPECT_EQ(auth().domainId, QStringLiteral("d-main"));
    EXPECT_EQ(auth().token, QStringLiteral("t-main"));
    ASSERT_TRUE(user());
    EXPECT_EQ(user()->nickName, QStringLiteral("Lily"));
    EXPECT_EQ(user()->phone, QStringLiteral("13800000002"));
    EXPECT_EQ(user()->studyDayTotal, 12);
    EXPECT_EQ(user()->userRole, 2);
    // The stored profile a restart reads keeps the role.
    ASSERT_TRUE(core::UserNotifier::readStored());
    EXPECT_EQ(core::UserNotifier::readStored()->userRole, 2);
    EXPECT_FALSE(core::AppStorage::getString(QStringLiteral("current_book")));
    // The report may still be under way when completeLogin() returns, hence the wait.
    EXPECT_TRUE(movra::test::runUntil([&] { return repository->adsIds.size() == 1; }));
    EXPECT_EQ(repository->adsIds, QStringList{QString()});
}

// With haveChild set to 1 the answer is only a ticket to the choice: no session, user or secret
// may be stored until an account has been picked.
TEST_F(LoginPageControllerTest, AFamilyLoginStoresNothingAndLeadsToTheChoice)
{
    LoginResultBean family = mainAccount();
    family.haveChild = 1;
    EXPECT_EQ(movra::test::await(controller().completeLogin(family)), LoginDestination::childAccount);
    EXPECT_FALSE(auth().isLoggedIn);
    EXPECT_FALSE(user());
    EXPECT_FALSE(stores.secret());
    EXPECT_EQ(state().errorMessage, std::nullopt);
    // Lets pending work run first, so that a late report would show up before the list is checked.
    movra::test::processPending();
    EXPECT_TRUE(repository->adsIds.isEmpty()); // registerStatus 0
}

// For haveChild 0 the token is checked before the domainId: with both empty, the message about the
// credential wins. With haveChild unset or 2, the message about the account domain is given
// although the token is empty too.
TEST_F(LoginPageControllerTest, IncompleteLoginAnswersAreRefused)
{
    const std::optional<qint64> missing;
    const struct
    {
        std::optional<qint64> haveChild;
        QString token;
        QString domainId;
        QString message;
    } cases[] = {
        {0, "t", "", "登录响应缺少账号信息，请重试"},
        {1, "t", "", "登录响应缺少账号信息，请重试"},
        {missing, "", "", "登录响应缺少账号域信息，请重试"},
        {2, "", "", "登录响应缺少账号域信息，请重试"},
        {0, "", "d-1", "登录响应缺少有效凭证，请重试"},
        {0, "", "", "登录响应缺少有效凭证，请重试"},
    };
    for (const auto &c : cases) {
        LoginResultBean result = mainAccount();
        result.haveChild = c.haveChild;
        result.token = c.token;
        result.domainId = c.domainId;
        EXPECT_EQ(movra::test::await(controller().completeLogin(result)), std::nullopt) << c.message.toStdString();
        EXPECT_EQ(state().errorMessage, c.message);
        EXPECT_FALSE(state().isLogging);
        // Cleared so that the next case cannot pass on a message left by this one; neighbouring
        // cases expect the same text.
        controller().clearError();
    }
    EXPECT_FALSE(auth().isLoggedIn);
    EXPECT_FALSE(user());
}

// login() and authLogin() share one guard, so neither gets past a running login. The repository
// still holds its calls here, so the two extra logins can finish only because they return before
// reaching it.
TEST_F(LoginPageControllerTest, ASecondLoginWhileOneRunsYieldsNoneAtOnce)
{
    repository->login.hold = true;
    // The task runs up to the held repository call before control comes back, which is why
    // isLogging is already true on the next line.
    auto first = controller().login("13800000001", "123456");
    EXPECT_TRUE(state().isLogging);
    EXPECT_EQ(movra::test::await(controller().login("13800000001", "123456")), std::nullopt);
    EXPECT_EQ(movra::test::await(controller().authLogin("k", "PC", "tok")), std::nullopt);
    EXPECT_EQ(repository->login.calls, 1);
    repository->release();
    EXPECT_TRUE(movra::test::await(std::move(first)));
    EXPECT_FALSE(state().isLogging);
}

TEST_F(LoginPageControllerTest, TheOneClickLoginSendsTheSdkToken)
{
    repository->loginResult = mainAccount();
    const auto result = movra::test::await(controller().authLogin("key-1", "Windows PC", "sdk-token"));
    ASSERT_TRUE(result);
    ASSERT_EQ(repository->oneClickParams.size(), 1u);
    EXPECT_EQ(repository->oneClickParams[0].toJson(),
              (platform::Json{{"appKey", "key-1"}, {"loginDevice", "Windows PC"}, {"token", "sdk-token"}}));
}

// The answer arrives successfully but after the provider is gone. The login must then end without
// a result and must not touch state, session or user, nor bring the provider back.
TEST_F(LoginPageControllerTest, APageClosedDuringALoginChangesAndStoresNothing)
{
    repository->loginResult = mainAccount();
    repository->login.hold = true;
    LoginPageController &running = controller();
    auto task = running.login("13800000002", "123456");
    closePage();
    repository->release();
    EXPECT_EQ(movra::test::await(std::move(task)), std::nullopt);
    EXPECT_FALSE(auth().isLoggedIn);
    EXPECT_FALSE(user());
    EXPECT_FALSE(container.exists(loginPageControllerProvider));
}

// The same for a code request: a countdown started after the page closed would leave a timer with
// no page to stop it.
TEST_F(LoginPageControllerTest, APageClosedDuringACodeRequestStartsNoCountdown)
{
    repository->code.hold = true;
    auto task = controller().sendCode("13800000001");
    closePage();
    repository->release();
    movra::test::await(std::move(task));
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_FALSE(container.exists(loginPageControllerProvider));
}

// Unlike the test above, the timer already runs when the page closes, so disposal itself has to
// cancel it.
TEST_F(LoginPageControllerTest, ClosingThePageStopsTheCountdown)
{
    movra::test::await(controller().sendCode("13800000001"));
    EXPECT_EQ(clock.pendingTimers(), 1);
    closePage();
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// Toggling in either direction flips the box; an old message must not outlast the user's next
// action.
TEST_F(LoginPageControllerTest, TheAgreementToggleClearsTheMessage)
{
    controller().setError("x");
    controller().toggleAgreement();
    EXPECT_TRUE(state().agreement);
    EXPECT_EQ(state().errorMessage, std::nullopt);
    controller().toggleAgreement();
    EXPECT_FALSE(state().agreement);
}

} // namespace
} // namespace movra::features::account
