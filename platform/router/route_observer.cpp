/*
 * Forwards a navigator's pushes and pops to the objects subscribed to the routes involved.
 * subscribers_ maps a route id to a set of RouteAware pointers; the route below is told first,
 * then the route pushed or popped. Nothing here keeps the subscribers alive, so each must
 * unsubscribe before it is destroyed.
 */
#include "platform/router/route_observer.h"

namespace movra::platform {

RouteAware::~RouteAware() = default;
void RouteAware::didPush() {}
void RouteAware::didPopNext() {}
void RouteAware::didPushNext() {}
void RouteAware::didPop() {}

void RouteObserver::subscribe(RouteAware &aware, const RoutePtr &route)
{
    if (!route)
        return;
    // Only a new subscription gets the immediate didPush(); repeating it for the same route does
    // nothing.
    if (subscribers_[route->id()].insert(&aware).second)
        aware.didPush();
}

void RouteObserver::unsubscribe(RouteAware &aware)
{
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        it->second.erase(&aware);
        // Emptied sets are dropped, so ids of routes without subscribers do not pile up.
        it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
    }
}

bool RouteObserver::isSubscribed(const RouteAware &aware) const
{
    for (const auto &[id, set] : subscribers_)
        if (set.count(const_cast<RouteAware *>(&aware)))
            return true;
    return false;
}

// Returns a copy, so that callbacks can change the set without breaking the caller's loop.
std::vector<RouteAware *> RouteObserver::subscribersOf(const NavigatorRoute *route) const
{
    if (!route)
        return {};
    auto it = subscribers_.find(route->id());
    if (it == subscribers_.end())
        return {};
    return {it->second.begin(), it->second.end()};
}

bool RouteObserver::observes(const NavigatorRoute &) const
{
    return true;
}

namespace {

template<typename Map>
bool stillSubscribed(const Map &subscribers, const NavigatorRoute *route, RouteAware *aware)
{
    // Looked up anew each time, as unsubscribe() may have erased the whole entry. A null route
    // never gets here, because subscribersOf() gives an empty list for it.
    auto it = subscribers.find(route->id());
    return it != subscribers.end() && it->second.count(aware) > 0;
}

} // namespace

// Objects may unsubscribe while being told: each is checked before its call.
void RouteObserver::didPush(NavigatorRoute &route, NavigatorRoute *previous)
{
    if (!observes(route))
        return;
    for (RouteAware *aware : subscribersOf(previous))
        if (stillSubscribed(subscribers_, previous, aware))
            aware->didPushNext();
    for (RouteAware *aware : subscribersOf(&route))
        if (stillSubscribed(subscribers_, &route, aware))
            aware->didPush();
}

void RouteObserver::didPop(NavigatorRoute &route, NavigatorRoute *previous)
{
    if (!observes(route))
        return;
    for (RouteAware *aware : subscribersOf(previous))
        if (stillSubscribed(subscribers_, previous, aware))
            aware->didPopNext();
    for (RouteAware *aware : subscribersOf(&route))
        if (stillSubscribed(subscribers_, &route, aware))
            aware->didPop();
}

} // namespace movra::platform
