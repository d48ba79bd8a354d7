#pragma once

#include "core/auth/auth_state.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::core {

// The login state. Built from the stores on first use: logged in when
// UserStorage has a token, with "auth_open_id" and "domain_key".
class AuthNotifier : public platform::Notifier<AuthState>
{
public:
    AuthState build(platform::Ref &ref) override;

    // Saves the credentials, empties the account caches, then publishes
    // the login (openId none; an empty domain id is published as none).
    QCoro::Task<void> login(std::optional<QString> domainId, QString token);
    // Clears the credentials, then publishes the logged-out state.
    QCoro::Task<void> logout();

    static AuthState readStored();
};

// Long-lived: the login state survives with the application.
inline const platform::NotifierProvider<AuthNotifier> authProvider{{.name = "authProvider"}};

// Only whether someone is logged in: its watchers are not rebuilt by the
// login state's other changes.
inline const platform::Provider<bool> isLoggedInProvider{
    [](platform::Ref &ref) { return ref.watch(authProvider).isLoggedIn; }, {.name = "isLoggedInProvider"}};

} // namespace movra::core
