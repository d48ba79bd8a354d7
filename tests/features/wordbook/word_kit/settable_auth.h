/*
 * Puts a notifier that starts logged out behind the auth provider. A test passes settableAuth() to
 * its container as an override, then changes the state through settableAuthOf().
 */
#pragma once

// A login state the test sets as a whole (account, token, open id).

#include "core/auth/auth_notifier.h"
#include "platform/state/provider.h"

namespace movra::features::wordbook::fake {

class SettableAuth : public core::AuthNotifier
{
public:
    core::AuthState build(platform::Ref &) override { return core::AuthState::loggedOut(); }
    void set(core::AuthState next) { setState(std::move(next)); }
    void signIn(const QString &domainId, const QString &token = QStringLiteral("token-1"))
    {
        // Starts from a fresh state, so nothing set earlier survives a sign-in.
        core::AuthState next;
        next.isLoggedIn = true;
        next.domainId = domainId;
        next.token = token;
        setState(next);
    }
};

inline platform::Override settableAuth()
{
    return core::authProvider.overrideWith([] { return std::make_unique<SettableAuth>(); });
}

inline SettableAuth &settableAuthOf(platform::Container &container)
{
    // The cast is unchecked and holds only for a container built with the override above.
    return static_cast<SettableAuth &>(container.read(core::authProvider.notifier()));
}

} // namespace movra::features::wordbook::fake
