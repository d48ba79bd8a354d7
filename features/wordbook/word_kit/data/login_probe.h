#pragma once

// The login state at the moment of asking, for services that outlive the
// provider build that made them (a rebuilt provider's Ref can no longer be
// read). One probe per container, kept for its life; it follows
// authProvider by a listener.

#include "core/auth/auth_state.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace movra::features::wordbook {

class LoginProbe
{
public:
    explicit LoginProbe(core::AuthState state) : state_(std::move(state)) {}

    bool isLoggedIn() const { return state_.isLoggedIn; }
    // As currentAccountProvider: none while logged out, else the domain id
    // (empty text when there is none).
    std::optional<QString> account() const;

    void update(core::AuthState state) { state_ = std::move(state); }

private:
    core::AuthState state_;
};

extern const platform::Provider<std::shared_ptr<const LoginProbe>> loginProbeProvider;

// What the progress and parental services are made for: a change of any
// part replaces them.
struct LoginTriple
{
    bool isLoggedIn = false;
    std::optional<QString> domainId;
    // openId, or the token when there is no openId.
    std::optional<QString> openIdOrToken;

    bool operator==(const LoginTriple &) const = default;
};

extern const platform::Provider<LoginTriple> loginTripleProvider;

} // namespace movra::features::wordbook
