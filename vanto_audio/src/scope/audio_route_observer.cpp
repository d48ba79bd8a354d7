/*
 * Works out from the navigator callbacks which routes are on show and passes that on to
 * subscribers. The callbacks edit routes_ and then call sync, which compares each subscriber's
 * visibility with the value in told_ and reports the differences. Subscribers are held as raw
 * pointers, so they must unsubscribe before they are destroyed.
 */
#include "vanto_audio/src/scope/audio_route_observer.h"

#include "platform/router/navigator.h"

#include <algorithm>

namespace movra::vanto_audio {

namespace {

// Compares the owners, not the pointers, so two references to the same navigator still match after
// it is gone.
bool sameNavigator(const std::weak_ptr<platform::Navigator> &a, const std::weak_ptr<platform::Navigator> &b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void AudioRouteObserver::subscribe(platform::RouteAware &aware, const platform::RoutePtr &route)
{
    if (!route)
        return;
    Subscription &subscription = subscriptions_[route->id()];
    if (!subscription.subscribers.insert(&aware).second)
        return;
    // Filled in by a later subscription if the route had no live navigator at the first one.
    if (subscription.navigator.expired())
        subscription.navigator = route->navigator();
    sync();
}

void AudioRouteObserver::unsubscribe(platform::RouteAware &aware)
{
    for (auto it = subscriptions_.begin(); it != subscriptions_.end();) {
        it->second.subscribers.erase(&aware);
        it = it->second.subscribers.empty() ? subscriptions_.erase(it) : std::next(it);
    }
    // Forgetting what was told makes a new subscription report its visibility again, and makes a
    // running sync skip this subscriber.
    told_.erase(&aware);
}

bool AudioRouteObserver::isSubscribed(const platform::RouteAware &aware) const
{
    return told_.count(const_cast<platform::RouteAware *>(&aware)) > 0;
}

void AudioRouteObserver::didPush(platform::NavigatorRoute &route, platform::NavigatorRoute *)
{
    // An id already held moves to the end and is not listed twice.
    forget(route.id());
    routes_.push_back({route.id(), route.isModal(), route.navigator()});
    sync();
}

void AudioRouteObserver::didPop(platform::NavigatorRoute &route, platform::NavigatorRoute *)
{
    forget(route.id());
    sync();
}

void AudioRouteObserver::didReplace(platform::NavigatorRoute &newRoute, platform::NavigatorRoute &oldRoute)
{
    forget(newRoute.id());
    SeenRoute seen{newRoute.id(), newRoute.isModal(), newRoute.navigator()};
    // Searched after forget, which shifts the elements. The new route takes the old one's place:
    // replacing 2 by 9 in 1, 2, 3 gives 1, 9, 3. If the old route is not held, the new one goes to
    // the end.
    auto old = std::find_if(routes_.begin(), routes_.end(), [&](const SeenRoute &r) { return r.id == oldRoute.id(); });
    if (old == routes_.end())
        routes_.push_back(std::move(seen));
    else
        *old = std::move(seen);
    sync();
}

void AudioRouteObserver::didRemove(platform::NavigatorRoute &route, platform::NavigatorRoute *)
{
    forget(route.id());
    sync();
}

std::vector<quint64> AudioRouteObserver::routeIds() const
{
    std::vector<quint64> ids;
    ids.reserve(routes_.size());
    for (const SeenRoute &route : routes_)
        ids.push_back(route.id);
    return ids;
}

void AudioRouteObserver::forget(quint64 id)
{
    std::erase_if(routes_, [id](const SeenRoute &route) { return route.id == id; });
}

// Looks only at routes of the same navigator. With pages 1 and 2 and then dialog 3, topPage is 2
// and last is 3, so 2 and 3 are visible and 1 is not. A further page 4 hides them all. An id not
// in the list counts as covered.
bool AudioRouteObserver::isVisible(quint64 id, const std::weak_ptr<platform::Navigator> &navigator) const
{
    const SeenRoute *last = nullptr;
    const SeenRoute *topPage = nullptr;
    for (const SeenRoute &route : routes_) {
        if (!sameNavigator(route.navigator, navigator))
            continue;
        last = &route;
        if (!route.modal)
            topPage = &route;
    }
    auto self = std::find_if(routes_.begin(), routes_.end(), [id](const SeenRoute &r) { return r.id == id; });
    if (self == routes_.end())
        return false;
    return self->modal ? last == &*self : topPage == &*self;
}

void AudioRouteObserver::sync()
{
    // Routes of navigators that are gone are never popped.
    std::erase_if(routes_, [](const SeenRoute &route) { return route.navigator.expired(); });
    // Subscribers may unsubscribe while being told: work on a copy and check.
    std::vector<std::pair<platform::RouteAware *, bool>> changes;
    for (const auto &[id, subscription] : subscriptions_) {
        const bool visible = isVisible(id, subscription.navigator);
        for (platform::RouteAware *aware : subscription.subscribers) {
            auto told = told_.find(aware);
            if (told != told_.end() && told->second == visible)
                continue;
            // Stored before anyone is called, so a sync started from within a callback does not
            // report the same change again.
            told_[aware] = visible;
            changes.emplace_back(aware, visible);
        }
    }
    for (const auto &[aware, visible] : changes) {
        // An earlier callback may have unsubscribed this one, perhaps while destroying it, so the
        // pointer is checked before use.
        if (!told_.count(aware))
            continue;
        if (visible)
            aware->didPopNext();
        else
            aware->didPushNext();
    }
}

const std::shared_ptr<AudioRouteObserver> &audioRouteObserver()
{
    static const auto *observer = new std::shared_ptr<AudioRouteObserver>(std::make_shared<AudioRouteObserver>());
    return *observer;
}

} // namespace movra::vanto_audio
