#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::core {

// Who is signed in. Logged out: isLoggedIn false and the three texts none.
#define MOVRA_AUTH_STATE_FIELDS(F)                                                                 \
    F(bool, isLoggedIn)                                                                            \
    F(std::optional<QString>, token)                                                               \
    F(std::optional<QString>, openId)                                                              \
    F(std::optional<QString>, domainId)

struct AuthState
{
    MOVRA_BEAN(AuthState, MOVRA_AUTH_STATE_FIELDS);

    static AuthState loggedOut() { return {}; }
};

} // namespace movra::core
