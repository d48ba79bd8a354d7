/*
 * Keeps the login page's field state and runs its requests, with a busy flag set before each wait
 * and the outcome written after it. Every change goes through update(), which replaces the whole
 * state value. A login takes two calls in order: login() or authLogin() fetches a result through
 * runRequest(), then completeLogin() checks it and either stores the account or names the
 * child-account choice as the destination. Exceptions from these steps end up as errorMessage
 * instead of reaching the page.
 */
#include "features/account/login/login_page_controller.h"

#include "features/account/data/account_repository.h"
#include "features/account/data/login_profile.h"
#include "features/account/login/attribution_coordinator.h"

#include "core/auth/auth_session.h"
#include "core/auth/cache_cleaner.h"
#include "core/network/network_error_texts.h"
#include "core/user/user_info.h"

#include <QRegularExpression>

namespace movra::features::account {

namespace {

// One tick per second, so the countdown value can be read as seconds left.
constexpr platform::Millis kTick{1000};

// The parameters are taken by value so that the coroutine frame owns them during the request. The
// Action lambdas call this function instead of being coroutines themselves, whose captures would
// live only as long as the closure.
QCoro::Task<LoginResultBean> phoneLoginData(std::shared_ptr<AccountRepository> repository, LoginParams params)
{
    auto response = co_await repository->phoneLogin(std::move(params));
    co_return std::move(response.data);
}

QCoro::Task<LoginResultBean> oneClickLoginData(std::shared_ptr<AccountRepository> repository,
                                               OneClickLoginParams params)
{
    auto response = co_await repository->oneClickLogin(std::move(params));
    co_return std::move(response.data);
}

// Started without waiting; the coordinator logs its own failures.
QCoro::Task<void> reportRegistration(std::shared_ptr<AttributionCoordinator> coordinator)
{
    co_await coordinator->reportRegister();
}

} // namespace

LoginPageState LoginPageController::build(platform::Ref &ref)
{
    // The timer callback captures this, so the timer must stop when the provider is disposed.
    ref.onDispose([this] { countdownTimer_.stop(); });
    return {};
}

std::optional<QString> LoginPageController::validatePhone(const QString &phone)
{
    static const QRegularExpression mobile(QStringLiteral("^1[3-9]\\d{9}$"));
    if (phone.isEmpty())
        return QStringLiteral("请输入手机号码");
    // The server's range of test numbers.
    if (phone.startsWith(QLatin1String("200")))
        return std::nullopt;
    // Eleven digits are needed: a 1, then 3 to 9, then nine more. A number that starts with 12 is
    // refused.
    if (mobile.match(phone).hasMatch())
        return std::nullopt;
    return QStringLiteral("手机号码不正确");
}

std::optional<QString> LoginPageController::validateCode(const QString &code)
{
    if (code.size() == 6)
        return std::nullopt;
    return QStringLiteral("请输入验证码");
}

std::optional<QString> LoginPageController::errorMessageOf(const std::exception_ptr &error)
{
    if (core::wasNetworkErrorNotified(error))
        return std::nullopt;
    return core::userFacingErrorMessage(error);
}

void LoginPageController::update(const std::function<void(LoginPageState &)> &change)
{
    if (!mounted())
        return;
    // The change works on a copy that is set once, so listeners see several changed fields as one
    // step and never a half-made state.
    LoginPageState next = state();
    change(next);
    setState(std::move(next));
}

void LoginPageController::onPhoneChanged(const QString &phone)
{
    if (!mounted() || !state().phoneError)
        return;
    // The message can change as well as vanish: when a wrong number is deleted completely, the
    // text switches from "手机号码不正确" to "请输入手机号码".
    update([&](LoginPageState &s) { s.phoneError = validatePhone(phone); });
}

void LoginPageController::onCodeChanged(const QString &code)
{
    if (!mounted() || !state().codeError)
        return;
    update([&](LoginPageState &s) { s.codeError = validateCode(code); });
}

void LoginPageController::toggleAgreement()
{
    update([](LoginPageState &s) {
        s.agreement = !s.agreement;
        s.errorMessage.reset();
    });
}

void LoginPageController::setError(QString message)
{
    update([&](LoginPageState &s) { s.errorMessage = message; });
}

void LoginPageController::clearError()
{
    update([](LoginPageState &s) { s.errorMessage.reset(); });
}

QCoro::Task<void> LoginPageController::sendCode(QString phone)
{
    // Held for the whole coroutine, because the code after the wait still calls mounted() and
    // update() on this object.
    const auto self = retain();
    if (!mounted())
        co_return;
    if (state().isCountingDown || state().isSendingCode)
        co_return;
    if (auto error = validatePhone(phone)) {
        update([&](LoginPageState &s) {
            s.phoneError = error;
            s.errorMessage.reset();
        });
        co_return;
    }
    // The flag is raised before the first wait, so a second tap during the request stops at the
    // check above.
    update([](LoginPageState &s) {
        s.isSendingCode = true;
        s.phoneError.reset();
        s.errorMessage.reset();
    });
    const auto repository = ref().read(accountRepositoryProvider);
    std::exception_ptr failure;
    try {
        co_await repository->getVerificationCode(phone);
    } catch (...) {
        // Kept for later, so that one mounted() check after the block covers both success and
        // failure.
        failure = std::current_exception();
    }
    if (!mounted())
        co_return;
    if (failure) {
        // May be none when the network error was already reported; the busy flag still has to be
        // cleared then.
        const auto message = errorMessageOf(failure);
        update([&](LoginPageState &s) {
            s.isSendingCode = false;
            s.errorMessage = message;
        });
        co_return;
    }
    update([](LoginPageState &s) { s.isSendingCode = false; });
    startCountdown();
}

void LoginPageController::startCountdown()
{
    countdownTimer_.stop();
    update([](LoginPageState &s) {
        s.countdown = LoginPageState::kCountdownSeconds;
        s.hasSentVerificationCode = true;
        s.isCountingDown = true;
    });
    countdownTimer_.start(kTick, [this] { tick(); });
}

void LoginPageController::tick()
{
    if (!mounted()) {
        countdownTimer_.stop();
        return;
    }
    // From 60, the first 59 ticks bring the value down to 1 and the 60th ends the countdown. The
    // value then jumps back to the full length, so 0 is never shown.
    if (state().countdown > 1) {
        update([](LoginPageState &s) { --s.countdown; });
        return;
    }
    countdownTimer_.stop();
    update([](LoginPageState &s) {
        s.countdown = LoginPageState::kCountdownSeconds;
        s.isCountingDown = false;
    });
}

QCoro::Task<std::optional<LoginResultBean>> LoginPageController::login(QString phone, QString code)
{
    const auto self = retain();
    if (!mounted() || state().isLogging)
        co_return std::nullopt;
    // Both fields are checked before returning, so both errors appear together, and a field that
    // is valid now loses its old error.
    const auto phoneError = validatePhone(phone);
    const auto codeError = validateCode(code);
    if (phoneError || codeError) {
        update([&](LoginPageState &s) {
            s.phoneError = phoneError;
            s.codeError = codeError;
        });
        co_return std::nullopt;
    }
    Action action = [repository = ref().read(accountRepositoryProvider),
                     params = LoginParams{.code = code, .phone = phone}] { return phoneLoginData(repository, params); };
    co_return co_await runRequest(std::move(action));
}

QCoro::Task<std::optional<LoginResultBean>> LoginPageController::authLogin(QString appKey, QString loginDevice,
                                                                           QString token)
{
    const auto self = retain();
    // The one-click login shares isLogging with the login by code, so neither can start while the
    // other one runs.
    if (!mounted() || state().isLogging)
        co_return std::nullopt;
    Action action = [repository = ref().read(accountRepositoryProvider),
                     params = OneClickLoginParams{.appKey = appKey, .loginDevice = loginDevice, .token = token}] {
        return oneClickLoginData(repository, params);
    };
    co_return co_await runRequest(std::move(action));
}

QCoro::Task<std::optional<LoginResultBean>> LoginPageController::runRequest(Action action)
{
    const auto self = retain();
    // Runs before the first wait, so no second login can slip in after the caller's isLogging
    // check.
    update([](LoginPageState &s) {
        s.isLogging = true;
        s.phoneError.reset();
        s.codeError.reset();
        s.errorMessage.reset();
    });
    std::optional<LoginResultBean> result;
    std::exception_ptr failure;
    try {
        result = co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // A successful result is dropped too once the page is gone, so the completion does not go on
    // to store an account.
    if (!mounted())
        co_return std::nullopt;
    if (failure) {
        const auto message = errorMessageOf(failure);
        update([&](LoginPageState &s) {
            s.isLogging = false;
            s.errorMessage = message;
        });
        co_return std::nullopt;
    }
    // Lowered between the request and the completion; completeLogin() raises it again for its own
    // steps.
    update([](LoginPageState &s) { s.isLogging = false; });
    co_return result;
}

QCoro::Task<std::optional<LoginDestination>> LoginPageController::completeLogin(LoginResultBean result)
{
    const auto self = retain();
    if (!mounted())
        co_return std::nullopt;
    update([](LoginPageState &s) { s.isLogging = true; });
    std::optional<LoginDestination> destination;
    std::exception_ptr failure;
    try {
        // May yield none without throwing, when a check fails; the message is then already set by
        // completeSteps().
        destination = co_await completeSteps(std::move(result));
    } catch (...) {
        failure = std::current_exception();
        destination.reset();
    }
    if (mounted()) {
        const auto message = failure ? errorMessageOf(failure) : std::nullopt;
        update([&](LoginPageState &s) {
            s.isLogging = false;
            // Written only for a thrown failure. Assigning it in every case would wipe out a
            // message that completeSteps() set itself.
            if (failure)
                s.errorMessage = message;
        });
    }
    co_return destination;
}

QCoro::Task<std::optional<LoginDestination>> LoginPageController::completeSteps(LoginResultBean result)
{
    const QString token = result.token.value_or(QString());
    const QString domainId = result.domainId.value_or(QString());
    // Checked before the cache is cleared, so a token without an account leaves the local data as
    // it was.
    if (!token.isEmpty() && domainId.isEmpty()) {
        setError(QStringLiteral("登录响应缺少账号信息，请重试"));
        co_return std::nullopt;
    }
    // Runs for both destinations and before the main account is stored.
    co_await core::CacheCleaner::clearCurrentBook();
    if (!mounted())
        co_return std::nullopt;

    LoginDestination destination = LoginDestination::previousPage;
    // A missing haveChild counts as having child accounts.
    if (result.haveChild != 0) {
        // The first check lets a result through that has neither token nor domain id, so the
        // domain id is tested again here. Nothing is stored on this path.
        if (domainId.isEmpty()) {
            setError(QStringLiteral("登录响应缺少账号域信息，请重试"));
            co_return std::nullopt;
        }
        destination = LoginDestination::childAccount;
    } else {
        const bool stored = co_await storeMainAccount(result);
        // The page can go away while the account is being stored; the account then stays stored,
        // but no destination is returned.
        if (!mounted())
            co_return std::nullopt;
        if (!stored) {
            setError(QStringLiteral("登录响应缺少有效凭证，请重试"));
            co_return std::nullopt;
        }
    }
    // Reached only after the checks have passed, for the main account and the child-account choice
    // alike. The coroutine holds its own reference to the coordinator, so it does not depend on
    // this controller staying alive.
    if (result.registerStatus == 1)
        reportRegistration(ref().read(attributionCoordinatorProvider));
    co_return destination;
}

QCoro::Task<bool> LoginPageController::storeMainAccount(LoginResultBean result)
{
    const QString token = result.token.value_or(QString());
    // An empty token stores nothing; the caller turns the false into an error message.
    if (token.isEmpty())
        co_return false;
    co_await core::AuthSession::login(ref(), profileOf(result), result.domainId, token);
    co_return true;
}

} // namespace movra::features::account
