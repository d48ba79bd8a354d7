#pragma once

#include "platform/router/router_state.h"

#include <QSet>

#include <optional>

namespace movra::router {

// The paths (exact matches) that need a signed-in user.
const QSet<QString> &loginRequiredPaths();

// While logged out, a login-required location goes to "/login?from=" and the
// whole requested location (path and query) as one encoded URI component.
std::optional<QString> loginRedirect(bool loggedIn, const platform::RouterState &state);

// The redirect is run again only when a signed-in user is signed out (a
// logout or an expiry); a login navigates by itself.
bool loginChangeNeedsRefresh(bool wasLoggedIn, bool isLoggedIn);

} // namespace movra::router
