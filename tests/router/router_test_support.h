/*
 * Gives tests a login state they choose, either as a notifier put into a container with fakeAuth()
 * or as a fixed answer for a router from appRouter(). The two are separate: FakeAuth::set() does
 * not change what such a router is told.
 */
#pragma once

#include "core/auth/auth_notifier.h"
#include "platform/state/container.h"
#include "router/app_router.h"

namespace movra::router::routertest {

// The login state as a test sets it.
class FakeAuth : public core::AuthNotifier
{
public:
    explicit FakeAuth(bool loggedIn) : initial_(loggedIn) {}
    core::AuthState build(platform::Ref &) override { return stateOf(initial_); }
    void set(bool loggedIn) { setState(stateOf(loggedIn)); }

    static core::AuthState stateOf(bool loggedIn)
    {
        return loggedIn ? core::AuthState{true, QStringLiteral("t"), std::nullopt, QStringLiteral("d-1")}
                        : core::AuthState::loggedOut();
    }

private:
    // Read only by build(); set() leaves it alone.
    bool initial_;
};

inline platform::Override fakeAuth(bool loggedIn)
{
    return core::authProvider.overrideWith([loggedIn] { return std::make_unique<FakeAuth>(loggedIn); });
}

// The container must have been made with the fakeAuth() override, because the cast is not checked.
inline FakeAuth &authOf(platform::Container &container)
{
    return static_cast<FakeAuth &>(container.read(core::authProvider.notifier()));
}

// An application router with a fixed login state.
inline std::shared_ptr<platform::Router> appRouter(bool loggedIn)
{
    AppRouterOptions options;
    options.isLoggedIn = [loggedIn] { return loggedIn; };
    return createAppRouter(options);
}

} // namespace movra::router::routertest
