#pragma once

#include "core/auth/auth_notifier.h"

#include <QString>

#include <optional>

namespace movra::core {

// Only the login token: its watchers are rebuilt by login, logout, account
// switch and expiry, not by the login state's other changes.
inline const platform::Provider<std::optional<QString>> loginTokenProvider{
    [](platform::Ref &ref) { return ref.watch(authProvider).token; }, {.name = "loginTokenProvider"}};

} // namespace movra::core
