#pragma once

#include "core/auth/auth_notifier.h"

#include <QString>

#include <optional>

namespace movra::core {

// The account that account-bound state belongs to: none while logged out;
// while logged in the domain id, or the empty text when there is none.
// Watch it to be rebuilt on login, logout and account switch.
inline const platform::Provider<std::optional<QString>> currentAccountProvider{
    [](platform::Ref &ref) -> std::optional<QString> {
        const AuthState &auth = ref.watch(authProvider);
        if (!auth.isLoggedIn)
            return std::nullopt;
        return auth.domainId.value_or(QString());
    },
    {.name = "currentAccountProvider"}};

} // namespace movra::core
