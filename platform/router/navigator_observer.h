#pragma once

namespace movra::platform {

class NavigatorRoute;

// Told of every change of one navigator's stack. `previous` is the route
// below (push, remove) or the new top (pop); null when there is none.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver();

    virtual void didPush(NavigatorRoute &route, NavigatorRoute *previous);
    virtual void didPop(NavigatorRoute &route, NavigatorRoute *previous);
    virtual void didReplace(NavigatorRoute &newRoute, NavigatorRoute &oldRoute);
    virtual void didRemove(NavigatorRoute &route, NavigatorRoute *previous);
};

} // namespace movra::platform
