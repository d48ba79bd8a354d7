#include "core/auth/auth_notifier.h"

#include "core/auth/cache_cleaner.h"
#include "core/user/user_storage.h"

namespace movra::core {

AuthState AuthNotifier::build(platform::Ref &)
{
    return readStored();
}

AuthState AuthNotifier::readStored()
{
    QString token = UserStorage::token();
    if (token.isEmpty())
        return AuthState::loggedOut();
    return AuthState{.isLoggedIn = true,
                     .token = std::move(token),
                     .openId = UserStorage::openId(),
                     .domainId = UserStorage::domainIdOrNull()};
}

QCoro::Task<void> AuthNotifier::login(std::optional<QString> domainId, QString token)
{
    auto self = retain();
    if (domainId && domainId->isEmpty())
        domainId.reset();
    co_await UserStorage::saveCredentials(domainId, token);
    co_await CacheCleaner::clearAccountCache();
    setState(AuthState{.isLoggedIn = true, .token = std::move(token), .openId = std::nullopt,
                       .domainId = std::move(domainId)});
}

QCoro::Task<void> AuthNotifier::logout()
{
    auto self = retain();
    co_await UserStorage::clearCredentials();
    setState(AuthState::loggedOut());
}

} // namespace movra::core
