#pragma once

#include "platform/router/navigation_activity_observer.h"
#include "platform/router/route_observer.h"

#include <memory>

namespace movra::router {

// The route observer of the root navigator: pushes and pops of dialogs and
// popups are not reported, so opening or closing one never makes the page
// below look hidden or visible again.
class AppRouteObserver : public platform::RouteObserver
{
protected:
    bool observes(const platform::NavigatorRoute &route) const override;
};

// The single instances (created at first use, never disposed).
const std::shared_ptr<AppRouteObserver> &routeObserver();
const std::shared_ptr<platform::NavigationActivityObserver> &navigationActivityObserver();

} // namespace movra::router
