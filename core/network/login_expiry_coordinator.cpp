#include "core/network/login_expiry_coordinator.h"

#include "core/logger/app_log.h"
#include "core/logger/app_log_collector.h"
#include "core/toast/app_toast.h"

namespace movra::core {

LoginExpiryCoordinator::LoginExpiryCoordinator(std::shared_ptr<ApiCredentials> credentials, LoginExpiryHooks hooks)
    : credentials_(std::move(credentials))
    , hooks_(std::move(hooks))
{
    if (!credentials_)
        throw std::invalid_argument("LoginExpiryCoordinator needs credentials");
}

QCoro::Task<void> LoginExpiryCoordinator::handle(QString message, QString signedToken, QString path)
{
    if (AppLogCollector::instance())
        AppLog::warning(QStringLiteral("[AuthSession] 服务端拒绝会话：code=444，接口=") + path);
    if (!flight_.isRunning() && signedToken != credentials_->token())
        co_return; // another login than the one the server rejected
    auto start = [this, message] { return run(message); };
    co_await flight_.run(std::move(start));
}

QCoro::Task<void> LoginExpiryCoordinator::run(QString message)
{
    // Copied before the first wait, so that the steps do not depend on this
    // object between them.
    const std::shared_ptr<ApiCredentials> credentials = credentials_;
    const LoginExpiryHooks hooks = hooks_;
    co_await credentials->clearCredentials();
    if (hooks.signOut)
        co_await hooks.signOut();
    if (!message.isEmpty())
        AppToast::show(message);
    if (hooks.showHome)
        hooks.showHome();
}

} // namespace movra::core
