/*
 * Combines a switchable active flag with the route's covered state to decide whether a playback
 * scope is active. The route observer's push and pop callbacks set covered, and each real change
 * emits its signal and then calls update().
 */
#include "router/audio_scope_host.h"

#include "platform/router/route_page_item.h"
#include "router/app_route_observer.h"

namespace movra::router {

AudioScopeHost::AudioScopeHost(QQuickItem *parent) : PlaybackScopeItem(parent) {}

AudioScopeHost::~AudioScopeHost()
{
    // Without this the observer could call back into a destroyed host.
    audioRouteObserver()->unsubscribe(*this);
}

void AudioScopeHost::setFollowsRoute(bool on)
{
    if (on == followsRoute_)
        return;
    followsRoute_ = on;
    emit followsRouteChanged();
    update();
}

void AudioScopeHost::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    emit activeChanged();
    update();
}

void AudioScopeHost::followRoute(const platform::RoutePtr &route)
{
    audioRouteObserver()->subscribe(*this, route);
}

void AudioScopeHost::componentComplete()
{
    PlaybackScopeItem::componentComplete();
    // The page is looked up only here, so followsRoute must be set before completion, or
    // followRoute called directly.
    if (followsRoute_)
        if (auto *page = platform::RoutePageItem::of(this))
            followRoute(page->route());
}

void AudioScopeHost::setCovered(bool covered)
{
    if (covered == covered_)
        return;
    covered_ = covered;
    emit coveredChanged();
    update();
}

void AudioScopeHost::didPushNext()
{
    setCovered(true);
}

void AudioScopeHost::didPopNext()
{
    setCovered(false);
}

} // namespace movra::router
