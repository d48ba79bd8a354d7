/*
 * Keeps the start-up credentials and hooks in one function-local static, which install() replaces
 * as a pair.
 */
#include "core/network/api/api_client_setup.h"

#include <stdexcept>

namespace movra::core {

namespace {

struct Installed
{
    std::shared_ptr<ApiCredentials> credentials;
    LoginExpiryHooks hooks;
};

Installed &installed()
{
    static Installed value;
    return value;
}

} // namespace

void ApiClientSetup::install(std::shared_ptr<ApiCredentials> credentials, LoginExpiryHooks hooks)
{
    // Checked before the assignment, so a refused call leaves the earlier setup in place.
    if (!credentials)
        throw std::invalid_argument("ApiClientSetup::install needs credentials");
    installed() = {std::move(credentials), std::move(hooks)};
}

std::shared_ptr<ApiCredentials> ApiClientSetup::credentials()
{
    if (!installed().credentials)
        throw std::logic_error("the API client is used before ApiClientSetup::install");
    return installed().credentials;
}

LoginExpiryHooks ApiClientSetup::hooks()
{
    // Unlike credentials(), this does not throw before install(); it gives default-constructed
    // hooks.
    return installed().hooks;
}

void ApiClientSetup::resetForTests()
{
    installed() = {};
}

} // namespace movra::core
