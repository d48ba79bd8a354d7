#pragma once

// The performance monitor's navigator observer lives with the router, which
// reads it; the root scope overrides its holder.

#include "router/app_router_provider.h"

#include <memory>

namespace movra::app {

using NavigatorObserver = platform::NavigatorObserver;
using NavigatorObserverPtr = std::shared_ptr<NavigatorObserver>;
using router::ApmNavigatorObserverHolder;
using router::apmNavigatorObserverProvider;

} // namespace movra::app
