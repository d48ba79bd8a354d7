#pragma once

// Tells route-following scope hosts whether their page is shown. It keeps
// the routes of its navigators in push order; the top page is the last one
// that is no dialog, sheet or menu. A page route is visible while it is the
// top page, a modal route while it is the last route of all, so a page
// under a dialog stays audible and a page under another page falls silent.
// Each subscriber hears only changes of what it was last told.

#include "platform/router/navigator_observer.h"
#include "platform/router/navigator_route.h"
#include "platform/router/route_observer.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace movra::vanto_audio {

class AudioRouteObserver : public platform::NavigatorObserver
{
public:
    // Tells `aware` its visibility at once (didPopNext when shown,
    // didPushNext when covered), then on every change.
    void subscribe(platform::RouteAware &aware, const platform::RoutePtr &route);
    void unsubscribe(platform::RouteAware &aware);
    bool isSubscribed(const platform::RouteAware &aware) const;

    void didPush(platform::NavigatorRoute &route, platform::NavigatorRoute *previous) override;
    void didPop(platform::NavigatorRoute &route, platform::NavigatorRoute *previous) override;
    void didReplace(platform::NavigatorRoute &newRoute, platform::NavigatorRoute &oldRoute) override;
    // Routes taken away below the top, or by a rebuild of the stack.
    void didRemove(platform::NavigatorRoute &route, platform::NavigatorRoute *previous) override;

    // The ids of the routes it holds, in push order.
    std::vector<quint64> routeIds() const;

private:
    struct SeenRoute
    {
        quint64 id;
        bool modal;
        std::weak_ptr<platform::Navigator> navigator;
    };
    struct Subscription
    {
        std::weak_ptr<platform::Navigator> navigator;
        std::set<platform::RouteAware *> subscribers;
    };

    void forget(quint64 id);
    bool isVisible(quint64 id, const std::weak_ptr<platform::Navigator> &navigator) const;
    void sync();

    std::vector<SeenRoute> routes_;
    std::map<quint64, Subscription> subscriptions_;
    std::map<platform::RouteAware *, bool> told_;
};

// The one observer of the process (made on first use, never destroyed);
// the router registers it on its root navigator.
const std::shared_ptr<AudioRouteObserver> &audioRouteObserver();

} // namespace movra::vanto_audio
