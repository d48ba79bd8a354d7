#pragma once

// A login state that a test switches between accounts, for providers that
// watch currentAccountProvider. Put it in with switchableAuth() and reach
// it with switchableAuthOf(container).

#include "core/auth/auth_notifier.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>

namespace movra::test {

class SwitchableAuth : public core::AuthNotifier
{
public:
    core::AuthState build(platform::Ref &) override { return core::AuthState::loggedOut(); }
    // Logged in to `domainId`, or logged out with none.
    void become(std::optional<QString> domainId)
    {
        core::AuthState next;
        next.isLoggedIn = domainId.has_value();
        next.domainId = std::move(domainId);
        setState(next);
    }
};

inline platform::Override switchableAuth()
{
    return core::authProvider.overrideWith([] { return std::make_unique<SwitchableAuth>(); });
}

inline SwitchableAuth &switchableAuthOf(platform::Container &container)
{
    return static_cast<SwitchableAuth &>(container.read(core::authProvider.notifier()));
}

} // namespace movra::test
