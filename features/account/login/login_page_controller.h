#pragma once

#include "features/account/data/account_beans.h"
#include "features/account/login/login_page_state.h"
#include "features/account/login/periodic_timer.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace movra::features::account {

// Runs the phone and SMS-code login of the login page: field checks, the
// code request with its 60-second countdown, the login request, and the
// completion that signs the main account in or hands the login over to the
// choice of a child account. After every wait an operation that is no
// longer mounted (the page went away) changes nothing and yields none.
class LoginPageController : public platform::Notifier<LoginPageState>
{
public:
    LoginPageState build(platform::Ref &ref) override;

    // "请输入手机号码", "手机号码不正确", or none for a valid number.
    static std::optional<QString> validatePhone(const QString &phone);
    // "请输入验证码" unless the code has exactly 6 characters.
    static std::optional<QString> validateCode(const QString &code);
    // The toast of a failed request: none when the API client already
    // reported the network error, else the user-facing text.
    static std::optional<QString> errorMessageOf(const std::exception_ptr &error);

    // A shown field error follows the text; none appears while typing.
    void onPhoneChanged(const QString &phone);
    void onCodeChanged(const QString &code);
    void toggleAgreement();

    // Asks for the SMS code and starts the countdown; nothing while a
    // request or a countdown runs.
    QCoro::Task<void> sendCode(QString phone);
    // The login request; none while a login runs, for invalid fields and
    // on failure.
    QCoro::Task<std::optional<LoginResultBean>> login(QString phone, QString code);
    // The one-click login request for an SDK token.
    QCoro::Task<std::optional<LoginResultBean>> authLogin(QString appKey, QString loginDevice, QString token);
    // Checks a login result and stores the main account (previousPage), or
    // leaves everything unstored for the child-account choice.
    QCoro::Task<std::optional<LoginDestination>> completeLogin(LoginResultBean result);

    void setError(QString message);
    void clearError();

private:
    using Action = std::function<QCoro::Task<LoginResultBean>()>;

    QCoro::Task<std::optional<LoginResultBean>> runRequest(Action action);
    QCoro::Task<std::optional<LoginDestination>> completeSteps(LoginResultBean result);
    QCoro::Task<bool> storeMainAccount(LoginResultBean result);
    void startCountdown();
    void tick();
    void update(const std::function<void(LoginPageState &)> &change);

    PeriodicTimer countdownTimer_;
};

// Created when the login page first listens and gone with the page, so each
// visit starts from the initial state.
inline const platform::NotifierProvider<LoginPageController> loginPageControllerProvider{
    {.autoDispose = true, .name = "loginPageControllerProvider"}};

} // namespace movra::features::account
