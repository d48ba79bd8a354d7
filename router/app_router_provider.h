#pragma once

#include "platform/router/router.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::router {

// The performance monitor's navigator observer (none unless the root scope
// overrides it).
inline const platform::Provider<std::shared_ptr<platform::NavigatorObserver>> apmNavigatorObserverProvider{
    [](platform::Ref &) { return std::shared_ptr<platform::NavigatorObserver>(); },
    {.name = "apmNavigatorObserverProvider"}};

// The one router of a provider container: created on first read, redirecting
// by the login state of authProvider, and re-running the redirect when a
// signed-in user is signed out.
std::shared_ptr<platform::Router> buildAppRouter(platform::Ref &ref);

inline const platform::Provider<std::shared_ptr<platform::Router>> appRouterProvider{
    buildAppRouter, {.name = "appRouterProvider"}};

} // namespace movra::router
