/*
 * Filters modal routes out of route observation and hands out two process-wide observers.
 */
#include "router/app_route_observer.h"

namespace movra::router {

bool AppRouteObserver::observes(const platform::NavigatorRoute &route) const
{
    return !route.isModal();
}

const std::shared_ptr<AppRouteObserver> &routeObserver()
{
    // The heap-held pointer is never deleted, so the returned reference stays usable even while
    // other statics are destroyed at exit.
    static const auto *observer = new std::shared_ptr<AppRouteObserver>(std::make_shared<AppRouteObserver>());
    return *observer;
}

const std::shared_ptr<platform::NavigationActivityObserver> &navigationActivityObserver()
{
    static const auto *observer = new std::shared_ptr<platform::NavigationActivityObserver>(
        std::make_shared<platform::NavigationActivityObserver>());
    return *observer;
}

} // namespace movra::router
