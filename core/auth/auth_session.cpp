#include "core/auth/auth_session.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/cache_cleaner.h"
#include "core/user/user_notifier.h"

namespace movra::core {

namespace {

// Container and Ref read notifiers alike.
template<typename Scope>
QCoro::Task<void> signOutIn(Scope &scope)
{
    co_await CacheCleaner::clearBusinessCache();
    auto clearUser = scope.read(userProvider.notifier()).clearUser();
    auto logout = scope.read(authProvider.notifier()).logout();
    co_await clearUser;
    co_await logout;
}

template<typename Scope>
QCoro::Task<void> loginIn(Scope &scope, UserInfo user, std::optional<QString> domainId, QString token)
{
    co_await scope.read(userProvider.notifier()).setUser(std::move(user));
    co_await scope.read(authProvider.notifier()).login(std::move(domainId), std::move(token));
}

} // namespace

QCoro::Task<void> AuthSession::signOut(platform::Container &container)
{
    co_await signOutIn(container);
}

QCoro::Task<void> AuthSession::signOut(platform::Ref ref)
{
    co_await signOutIn(ref);
}

QCoro::Task<void> AuthSession::login(platform::Container &container, UserInfo user,
                                     std::optional<QString> domainId, QString token)
{
    co_await loginIn(container, std::move(user), std::move(domainId), std::move(token));
}

QCoro::Task<void> AuthSession::login(platform::Ref ref, UserInfo user, std::optional<QString> domainId,
                                     QString token)
{
    co_await loginIn(ref, std::move(user), std::move(domainId), std::move(token));
}

LoginExpiryHooks AuthSession::expiryHooks(platform::Container &container,
                                          std::function<void(const QString &location)> replaceLocation)
{
    LoginExpiryHooks hooks;
    hooks.signOut = [&container]() -> QCoro::Task<void> { return signOut(container); };
    hooks.showHome = [replaceLocation = std::move(replaceLocation)] {
        if (replaceLocation)
            replaceLocation(QString::fromLatin1(kHomeLocation));
    };
    return hooks;
}

} // namespace movra::core
