/*
 * Forwards the API client's credential calls to UserStorage and keeps no copy, so a changed login
 * shows at the next call.
 */
#include "core/user/user_storage_credentials.h"

#include "core/user/user_storage.h"

namespace movra::core {

QString UserStorageCredentials::token() const
{
    return UserStorage::token();
}

std::optional<QString> UserStorageCredentials::domainIdOrNull() const
{
    return UserStorage::domainIdOrNull();
}

QCoro::Task<void> UserStorageCredentials::clearCredentials()
{
    return UserStorage::clearCredentials();
}

} // namespace movra::core
