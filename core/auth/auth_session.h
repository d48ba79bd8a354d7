#pragma once

// The two sequences every path of the application ends in.
//
// Sign-out (login expiry, the settings logout, account deletion): empty the
// business caches, then clear the profile and log out together.
// Login (phone login, child-account choice, account switch): store the
// profile, then log in with the domain id and token, which also empties the
// account caches.
//
// Each takes the container (or a ref of a provider) that holds authProvider
// and userProvider.

#include "core/network/login_expiry_hooks.h"
#include "core/user/user_info.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <optional>

namespace movra::platform {
class Container;
class Ref;
} // namespace movra::platform

namespace movra::core {

class AuthSession
{
public:
    AuthSession() = delete;

    static QCoro::Task<void> signOut(platform::Container &container);
    static QCoro::Task<void> signOut(platform::Ref ref);

    static QCoro::Task<void> login(platform::Container &container, UserInfo user,
                                   std::optional<QString> domainId, QString token);
    static QCoro::Task<void> login(platform::Ref ref, UserInfo user, std::optional<QString> domainId,
                                   QString token);

    // Where an ended login leaves the pupil: the wordbook home tab, which
    // is open without login.
    static constexpr const char *kHomeLocation = "/wordbook";

    // What the API client runs when the server ends the login: signOut on
    // `container`, then `replaceLocation` with kHomeLocation. The container
    // must outlive the client.
    static LoginExpiryHooks expiryHooks(platform::Container &container,
                                        std::function<void(const QString &location)> replaceLocation);
};

} // namespace movra::core
