/*
 * Numbers routes from 1 upwards; RouteObserver files its subscribers under these ids.
 */
#include "platform/router/navigator_route.h"

namespace movra::platform {

namespace {
quint64 nextRouteId = 0;
}

NavigatorRoute::NavigatorRoute(RouteKind kind, QString name)
    : id_(++nextRouteId), kind_(kind), name_(std::move(name))
{}

} // namespace movra::platform
