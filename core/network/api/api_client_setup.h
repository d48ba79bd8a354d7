#pragma once

#include "core/network/api_credentials.h"
#include "core/network/login_expiry_hooks.h"

#include <memory>

namespace movra::core {

// What the application hands the API client once at start-up, before the
// first request: the credentials it signs with and the hooks of a login
// expiry. UI thread only.
class ApiClientSetup
{
public:
    ApiClientSetup() = delete;

    static void install(std::shared_ptr<ApiCredentials> credentials, LoginExpiryHooks hooks);
    // std::logic_error before install().
    static std::shared_ptr<ApiCredentials> credentials();
    static LoginExpiryHooks hooks();
    static void resetForTests();
};

} // namespace movra::core
