#pragma once

#include "core/network/api_credentials.h"

namespace movra::core {

// The API client's view of the login, read from UserStorage at the moment
// of each request.
class UserStorageCredentials final : public ApiCredentials
{
public:
    QString token() const override;
    std::optional<QString> domainIdOrNull() const override;
    QCoro::Task<void> clearCredentials() override;
};

} // namespace movra::core
