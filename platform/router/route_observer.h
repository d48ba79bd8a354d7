#pragma once

#include "platform/router/navigator_observer.h"
#include "platform/router/navigator_route.h"

#include <map>
#include <set>
#include <vector>

namespace movra::platform {

// An object told when its route is covered and uncovered.
class RouteAware
{
public:
    virtual ~RouteAware();
    // Its route was pushed (also at once on subscribing).
    virtual void didPush();
    // The route above it was popped: it is the top again.
    virtual void didPopNext();
    // A route was pushed above it.
    virtual void didPushNext();
    // Its route was popped.
    virtual void didPop();
};

// Tells subscribed objects of pushes and pops around their route.
// Replacements and removals are not reported. observes() filters the
// pushed or popped route (all routes by default).
class RouteObserver : public NavigatorObserver
{
public:
    // Calls aware.didPush() when it was not subscribed for the route yet.
    void subscribe(RouteAware &aware, const RoutePtr &route);
    // From every route.
    void unsubscribe(RouteAware &aware);
    bool isSubscribed(const RouteAware &aware) const;

    void didPush(NavigatorRoute &route, NavigatorRoute *previous) override;
    void didPop(NavigatorRoute &route, NavigatorRoute *previous) override;

protected:
    virtual bool observes(const NavigatorRoute &route) const;

private:
    std::vector<RouteAware *> subscribersOf(const NavigatorRoute *route) const;

    std::map<quint64, std::set<RouteAware *>> subscribers_;
};

} // namespace movra::platform
