/*
 * Maps the account's login and profile to two stores: the token goes through SecureTokenStore, the
 * rest through AppStorage under fixed keys. Nothing is cached here, so a read reflects the stores
 * at that moment. In the profile setters an empty optional removes the key, which keeps absence
 * distinct from an empty text. The two credential coroutines wait for the token store before they
 * touch the preferences.
 */
#include "core/user/user_storage.h"

#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"

namespace movra::core {

namespace {

bool storeText(const char *key, const std::optional<QString> &value)
{
    return value ? AppStorage::setString(QString::fromLatin1(key), *value)
                 : AppStorage::remove(QString::fromLatin1(key));
}

std::optional<QString> text(const char *key)
{
    return AppStorage::getString(QString::fromLatin1(key));
}

} // namespace

QString UserStorage::token()
{
    // An empty token in memory counts as missing and falls through to the legacy one.
    if (auto current = SecureTokenStore::token(); current && !current->isEmpty())
        return *current;
    return SecureTokenStore::readLegacyFromSp().value_or(QString());
}

bool UserStorage::hasToken()
{
    // Asks token(), so a legacy token alone also counts.
    return !token().isEmpty();
}

std::optional<QString> UserStorage::domainIdOrNull()
{
    // Only the type error becomes none; other exceptions of AppStorage pass through.
    try {
        return text(kDomainKey);
    } catch (const AppStorageTypeError &) {
        return std::nullopt;
    }
}

QString UserStorage::storedDomainId()
{
    return domainIdOrNull().value_or(QString());
}

std::optional<QString> UserStorage::openId()
{
    return text(kOpenIdKey);
}

QCoro::Task<void> UserStorage::saveCredentials(std::optional<QString> domainId, QString token)
{
    // If saving the token throws, the domain id stays as it was, so a new id is not stored beside
    // a token that failed to save.
    co_await SecureTokenStore::save(std::move(token));
    if (domainId && !domainId->isEmpty())
        AppStorage::setString(QString::fromLatin1(kDomainKey), *domainId);
    else
        AppStorage::remove(QString::fromLatin1(kDomainKey));
}

QCoro::Task<void> UserStorage::clearCredentials()
{
    // The token goes first: if this throws, both preference keys remain.
    co_await SecureTokenStore::clear();
    AppStorage::remove(QString::fromLatin1(kOpenIdKey));
    AppStorage::remove(QString::fromLatin1(kDomainKey));
}

std::optional<QString> UserStorage::nickName()
{
    return text(kNickNameKey);
}

std::optional<QString> UserStorage::avatarUrl()
{
    return text(kAvatarUrlKey);
}

std::optional<QString> UserStorage::avatarFrame()
{
    return text(kAvatarFrameKey);
}

std::optional<qint64> UserStorage::studyDayTotal()
{
    return AppStorage::getInt(QString::fromLatin1(kStudyDayTotalKey));
}

bool UserStorage::setNickName(const std::optional<QString> &value)
{
    return storeText(kNickNameKey, value);
}

bool UserStorage::setAvatarUrl(const std::optional<QString> &value)
{
    return storeText(kAvatarUrlKey, value);
}

bool UserStorage::setAvatarFrame(const std::optional<QString> &value)
{
    return storeText(kAvatarFrameKey, value);
}

bool UserStorage::setStudyDayTotal(std::optional<qint64> value)
{
    const QString key = QString::fromLatin1(kStudyDayTotalKey);
    return value ? AppStorage::setInt(key, *value) : AppStorage::remove(key);
}

std::optional<qint64> UserStorage::userRole()
{
    return AppStorage::getInt(QString::fromLatin1(kUserRoleKey));
}

bool UserStorage::setUserRole(std::optional<qint64> value)
{
    const QString key = QString::fromLatin1(kUserRoleKey);
    return value ? AppStorage::setInt(key, *value) : AppStorage::remove(key);
}

void UserStorage::clearProfile()
{
    // The same five keys that UserNotifier::readStored checks; one left out here would bring a
    // partial profile back at the next build.
    for (const char *key : {kAvatarUrlKey, kAvatarFrameKey, kNickNameKey, kStudyDayTotalKey, kUserRoleKey})
        AppStorage::remove(QString::fromLatin1(key));
}

bool UserStorage::setCheckAccountMessage(const QString &message)
{
    return AppStorage::setString(QString::fromLatin1(kCheckAccountMessageKey), message);
}

} // namespace movra::core
