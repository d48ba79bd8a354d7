#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::core {

// What the application installs for the end of a login that the server
// rejected (envelope code 444). The API client has already cleared the
// credentials when these run; after signOut it toasts the server's message
// and then calls showHome.
struct LoginExpiryHooks
{
    // The sign-out sequence: clear the business caches, then clear the
    // profile and log out together. Its failure fails the 444 request.
    std::function<QCoro::Task<void>()> signOut;
    // Replaces the current location with "/wordbook".
    std::function<void()> showHome;
};

} // namespace movra::core
