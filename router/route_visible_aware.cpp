/*
 * Follows one page's route and signals when the page is covered or visible again. Attaching
 * subscribes to the shared route observer for pushes and pops; the first route of a navigator also
 * watches the router's location, because a tab switch pops nothing. Every path to visibility ends
 * in becameVisible, whose counter lets a delayed pop notice see that another path has already
 * reported.
 */
#include "router/route_visible_aware.h"

#include "platform/router/route_page_item.h"
#include "router/app_route_observer.h"

#include <QTimer>

namespace movra::router {

RouteVisibleAware::RouteVisibleAware(QObject *parent) : QObject(parent) {}

RouteVisibleAware::~RouteVisibleAware()
{
    // The observer was handed this object by reference, so it must drop it before the object dies.
    routeObserver()->unsubscribe(*this);
}

void RouteVisibleAware::setVisibleOnAppResume(bool on)
{
    if (on == visibleOnAppResume_)
        return;
    visibleOnAppResume_ = on;
    emit visibleOnAppResumeChanged();
}

void RouteVisibleAware::componentComplete()
{
    if (auto *page = platform::RoutePageItem::of(this))
        attach(page->router(), page->route());
}

void RouteVisibleAware::attach(platform::Router *router, const platform::RoutePtr &route,
                               platform::AppLifecycle *lifecycle)
{
    if (!route)
        return;
    // Set before attachShellLocation, which reads it for its resume handler.
    lifecycle_ = lifecycle;
    route_ = route;
    routeObserver()->subscribe(*this, route);
    auto navigator = route->navigator();
    if (navigator && navigator->isFirst(*route)) {
        attachShellLocation(router, route);
    } else if (visibleOnAppResume_ && !resumeWatched_ && lifecycle) {
        resumeWatched_ = true;
        connect(lifecycle, &platform::AppLifecycle::didResume, this, [this] {
            if (!covered_)
                becameVisible();
        });
    }
}

void RouteVisibleAware::attachShellLocation(platform::Router *router, const platform::RoutePtr &route)
{
    // A second attach stops here, so the signals are not connected twice.
    if (router_ || !router)
        return;
    router_ = router;
    ownLocation_ = route->name().isEmpty() ? router->currentMatchedLocation()
                                           : platform::RouteUri::parse(route->name()).path;
    // Starting from the present state keeps the first display from being reported as a return.
    shellActive_ = router->currentMatchedLocation() == ownLocation_;
    connect(router, &platform::Router::changed, this, &RouteVisibleAware::checkLocation);
    if (lifecycle_)
        connect(lifecycle_, &platform::AppLifecycle::didResume, this, [this] {
            if (shellActive_)
                becameVisible();
        });
}

void RouteVisibleAware::checkLocation()
{
    if (!router_ || ownLocation_.isEmpty())
        return;
    const bool active = router_->currentMatchedLocation() == ownLocation_;
    // Only the change from inactive to active counts; router changes that keep the location stay
    // silent.
    if (active && !shellActive_)
        becameVisible();
    shellActive_ = active;
}

void RouteVisibleAware::didPushNext()
{
    covered_ = true;
    emit routeHidden();
}

void RouteVisibleAware::didPopNext()
{
    covered_ = false;
    // If the count is 3 here and a location change raises it to 4 before the timer fires, the
    // timer stays silent.
    const quint64 callsBefore = visibleCalls_;
    // After the frame: the page may be gone or covered again by then; a page
    // that heard it through its location already is not told twice.
    QTimer::singleShot(0, this, [this, callsBefore] {
        auto route = route_.lock();
        auto navigator = route ? route->navigator() : nullptr;
        if (navigator && navigator->isCurrent(*route) && visibleCalls_ == callsBefore)
            becameVisible();
    });
}

void RouteVisibleAware::becameVisible()
{
    ++visibleCalls_;
    emit routeVisible();
}

} // namespace movra::router

#include "moc_route_visible_aware.cpp"
