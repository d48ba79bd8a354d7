/*
 * Turns taps, edits and one-click tokens into controller calls, and the controller's state back
 * into property signals. attach() has to run first, because the flows reach the controller and the
 * router through container_. The phone login in submitNow() and the one-click login in
 * handleAuthToken() meet in applyLoginResult(), which ends in finish() unless a step yields
 * nothing. The page can be destroyed during a wait, so these flows hold a QPointer to it and test
 * that before they touch members again.
 */
#include "features/account/login/login_page.h"

#include "features/account/login/agree_privacy_dialog.h"
#include "features/account/login/login_page_controller.h"
#include "platform/state/engine_container.h"
#include "features/account/login/umeng_verify_service.h"
#include "features/common/agreement_page.h"

#include "core/device/app_device_info_service.h"
#include "core/logger/app_log.h"
#include "core/logger/log_failure_report.h"
#include "core/logger/umeng_service.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/provider.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include <QPointer>
#include <QQmlEngine>

namespace movra::features::account {

LoginPage::LoginPage(QObject *parent) : QObject(parent) {}

LoginPage::~LoginPage()
{
    // A late token is dropped.
    if (ownsOneClick_)
        UmengVerifyService::instance().setTokenAction({});
    // The selection is shared with a running applyLoginResult(), so dropping the pointer alone
    // might not end it; it is disposed explicitly.
    if (childAccounts_)
        childAccounts_->dispose();
}

void LoginPage::componentComplete()
{
    // A page that was attached by hand before completion keeps that container and is not bound a
    // second time.
    if (container_)
        return;
    if (platform::Container *container = platform::EngineContainer::of(this))
        attach(*container);
    else
        core::AppLog::warning(QStringLiteral("登录页没有可用的状态容器"));
}

void LoginPage::attach(platform::Container &container, Services services)
{
    // Set before listening, since stateChanged() may call controller(), which dereferences this
    // pointer.
    container_ = &container;
    services_ = std::move(services);
    // Callers may fill in just some of the services; an empty function is replaced by the real
    // dialog or factory.
    if (!services_.agreePrivacy)
        services_.agreePrivacy = &AgreePrivacyDialog::ask;
    if (!services_.childAccountSelection)
        services_.childAccountSelection = &ChildAccountSelection::make;
    subscription_ = container.listen(loginPageControllerProvider,
                                     [this](const LoginPageState &previous, const LoginPageState &next) {
                                         stateChanged(previous, next);
                                     });
    // Takes over the current state without emitting signals; later changes arrive through the
    // listener above.
    state_ = subscription_.read();
    if (core::UmengService::instance().isInitialized())
        platform::runAndReport(startOneClickLogin(), core::logFailureAs(QStringLiteral("一键登录启动失败")));
}

QCoro::Task<void> LoginPage::push(platform::Router &router)
{
    co_await router::navigate(router, router::NavMode::push, QString::fromLatin1(kPath));
}

QCoro::Task<void> LoginPage::push(QObject *viewContext)
{
    // The view's own route page is asked first, so the login opens on the router that shows the
    // view. The container's application router is used only when there is no such page or it has
    // no router.
    if (platform::RoutePageItem *page = platform::RoutePageItem::of(viewContext); page && page->router()) {
        co_await push(*page->router());
    } else if (platform::Container *container = platform::EngineContainer::of(viewContext)) {
        const auto router = container->read(router::appRouterProvider);
        co_await push(*router);
    }
}

LoginPageController &LoginPage::controller() const
{
    return container_->read(loginPageControllerProvider.notifier());
}

std::shared_ptr<platform::Router> LoginPage::router() const
{
    return container_->read(router::appRouterProvider);
}

void LoginPage::setFrom(const QString &from)
{
    if (from_ == from)
        return;
    from_ = from;
    emit fromChanged();
}

void LoginPage::stateChanged(const LoginPageState &previous, const LoginPageState &next)
{
    // Stored before the signals go out, because the getters read state_ and a QML binding
    // evaluated during an emit must already see the new values.
    state_ = next;
    if (previous.agreement != next.agreement)
        emit agreementChanged();
    if (previous.countdown != next.countdown)
        emit countdownChanged();
    if (previous.hasSentVerificationCode != next.hasSentVerificationCode)
        emit hasSentVerificationCodeChanged();
    if (previous.isCountingDown != next.isCountingDown)
        emit isCountingDownChanged();
    if (previous.isSendingCode != next.isSendingCode)
        emit isSendingCodeChanged();
    if (previous.isLogging != next.isLogging)
        emit isLoggingChanged();
    if (previous.phoneError != next.phoneError)
        emit phoneErrorChanged();
    if (previous.codeError != next.codeError)
        emit codeErrorChanged();
    // Every message is shown once, then cleared.
    if (next.errorMessage && !next.errorMessage->isEmpty() && previous.errorMessage != next.errorMessage) {
        core::AppToast::show(*next.errorMessage);
        // Clearing also lets the same text appear again: the next identical message then differs
        // from the empty previous one. The update caused by the clearing carries no message, so it
        // shows no toast.
        controller().clearError();
    }
}

void LoginPage::editPhone(const QString &text)
{
    // The signal is sent only for a real change, which stops a two-way bound field from echoing.
    // The controller hears of the edit either way, so that a shown error is checked again.
    if (phone_ != text) {
        phone_ = text;
        emit phoneChanged();
    }
    if (container_)
        controller().onPhoneChanged(text);
}

void LoginPage::editCode(const QString &text)
{
    if (code_ != text) {
        code_ = text;
        emit codeChanged();
    }
    if (container_)
        controller().onCodeChanged(text);
}

void LoginPage::toggleAgreement()
{
    if (container_)
        controller().toggleAgreement();
}

void LoginPage::openAgreement(int id)
{
    if (!container_)
        return;
    router::navigate(*router(), router::NavMode::push, common::AgreementPage::location(id));
}

void LoginPage::back()
{
    if (!container_)
        return;
    const auto shown = router();
    if (shown->canPop())
        shown->pop();
}

// Page flows started from QML run without being awaited; a failure that
// escapes them is a programming error and only logged.
void LoginPage::sendCode()
{
    platform::runAndReport(sendCodeNow(), core::logFailureAs(QStringLiteral("发送验证码失败")));
}

void LoginPage::submit()
{
    platform::runAndReport(submitNow(), core::logFailureAs(QStringLiteral("登录失败")));
}

QCoro::Task<void> LoginPage::sendCodeNow()
{
    if (!container_)
        co_return;
    const QPointer<LoginPage> self(this);
    co_await controller().sendCode(phone_);
    // The countdown flag stands for success, since a failed request or an invalid number does not
    // start it. A call made while a countdown already runs sends nothing but still moves the
    // focus.
    if (self && self->state_.isCountingDown)
        emit self->focusCodeRequested();
}

QCoro::Task<void> LoginPage::submitNow()
{
    if (!container_)
        co_return;
    const QPointer<LoginPage> self(this);
    if (!state_.agreement) {
        // The dialog may call this after the page is gone, so it captures the guarded pointer
        // instead of this.
        const auto openAgreement = [self](int id) {
            if (self)
                self->openAgreement(id);
        };
        const bool agreed = co_await services_.agreePrivacy(this, openAgreement);
        if (!self || !agreed)
            co_return;
        // The box was clear, so this ticks it; the new submission passes.
        controller().toggleAgreement();
        // Starts over instead of falling through, so the consent test reads the updated state and
        // the texts are taken as they are now, after the dialog.
        co_await submitNow();
        co_return;
    }
    const auto result = co_await controller().login(phone_, code_);
    // No result means the login was refused or failed; the controller has already put any error to
    // show into its state.
    if (!self || !result)
        co_return;
    co_await self->applyLoginResult(*result);
}

QCoro::Task<void> LoginPage::applyLoginResult(LoginResultBean result)
{
    if (!container_)
        co_return;
    const QPointer<LoginPage> self(this);
    const auto destination = co_await controller().completeLogin(result);
    // Without a destination the completion failed or the controller is gone, and the page stays
    // open for another try.
    if (!self || !destination)
        co_return;
    if (*destination == LoginDestination::previousPage) {
        finish();
        co_return;
    }
    // Made at the first family login and reused if the user backs out of the choice and logs in
    // again.
    if (!childAccounts_)
        childAccounts_ = services_.childAccountSelection(*container_);
    // The local copy keeps the selection object alive through the wait even when the page, which
    // holds the other reference, is destroyed.
    const std::shared_ptr<ChildAccountSelection> selection = childAccounts_;
    const bool entered = co_await selection->selectAccount(this, result.domainId.value_or(QString()),
                                                           result.token.value_or(QString()));
    // When no account was entered the page stays open and no success toast appears.
    if (entered && self)
        self->finish();
}

void LoginPage::finish()
{
    core::AppToast::show(QStringLiteral("登录成功"));
    const auto shown = router();
    // An empty from_ is passed as no location at all. Replacing takes the login page off the
    // stack, so going back from the target does not return to it; with no valid location and
    // nothing to pop, the home location is opened.
    if (const auto location = router::validFromLocation(from_.isEmpty() ? std::nullopt : std::optional(from_))) {
        router::navigate(*shown, router::NavMode::replace, *location);
    } else if (shown->canPop()) {
        shown->pop();
    } else {
        router::navigate(*shown, router::NavMode::go, QString::fromLatin1(kHomeLocation));
    }
}

QCoro::Task<void> LoginPage::startOneClickLogin()
{
    const QPointer<LoginPage> self(this);
    UmengVerifyService &oneClick = UmengVerifyService::instance();
    // Tells the destructor that this page registered the token action. A page that never started
    // the one-click login must not clear an action set by another one.
    ownsOneClick_ = true;
    // Registered before init() and login(), so a receiver is in place by the time a token can
    // arrive. The callback belongs to a shared service and can outlive the page, hence the guarded
    // pointer.
    oneClick.setTokenAction([self](const QString &token) {
        if (self)
            platform::runAndReport(self->handleAuthToken(token), core::logFailureAs(QStringLiteral("一键登录失败")));
    });
    co_await oneClick.init();
    if (!self)
        co_return;
    // A page that QML did not create has no engine; the light theme stands in for it.
    QQmlEngine *engine = qmlEngine(this);
    const core::AppTheme theme = engine ? core::QmlTheme::of(*engine)->current() : core::AppTheme::of(core::AppSkin::light, false);
    // Without gradients the one-click screen is not opened, and the login by code remains.
    if (theme.gradients)
        co_await oneClick.login(*theme.gradients);
}

// The token is taken by value so that it lives in the coroutine through the device lookup, after
// the caller's string may be gone.
QCoro::Task<void> LoginPage::handleAuthToken(QString token)
{
    if (!container_)
        co_return;
    const QPointer<LoginPage> self(this);
    const QString device = co_await core::AppDeviceInfoService::getLoginDevice();
    if (!self)
        co_return;
    const auto result =
        co_await controller().authLogin(UmengVerifyService::instance().currentAppKey(), device, std::move(token));
    if (!self || !result)
        co_return;
    co_await self->applyLoginResult(*result);
}

} // namespace movra::features::account

#include "moc_login_page.cpp"
