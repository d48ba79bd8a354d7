/*
 * Holds a stack of routes, bottom first, and tells the observers of pushes, pops, removals and
 * replacements. attach() records this navigator in an arriving route; detach() clears that link
 * and completes the route's completion. Observers are called after the stack has changed, so they
 * see its new state. The Navigator must be owned by a shared_ptr before the first push, or
 * attach() stores an empty link.
 */
#include "platform/router/navigator.h"

#include <algorithm>

namespace movra::platform {

Navigator::Navigator(QString name, std::vector<std::shared_ptr<NavigatorObserver>> observers)
    : name_(std::move(name)), observers_(std::move(observers))
{}

Navigator::~Navigator()
{
    // Whoever still waits gets an invalid QVariant; observers are not told.
    for (auto &route : routes_)
        route->completion()->complete();
}

RoutePtr Navigator::top() const
{
    return routes_.empty() ? nullptr : routes_.back();
}

RoutePtr Navigator::topPage() const
{
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it)
        if (!(*it)->isModal())
            return *it;
    return nullptr;
}

bool Navigator::contains(const NavigatorRoute &route) const
{
    return std::any_of(routes_.begin(), routes_.end(), [&](const RoutePtr &r) { return r.get() == &route; });
}

bool Navigator::isFirst(const NavigatorRoute &route) const
{
    return !routes_.empty() && routes_.front().get() == &route;
}

bool Navigator::isCurrent(const NavigatorRoute &route) const
{
    return !routes_.empty() && routes_.back().get() == &route;
}

template<typename F>
void Navigator::notify(F &&call)
{
    // The copy keeps the observers alive through the loop, even if a callback drops the last
    // reference to this Navigator.
    const auto observers = observers_;
    for (const auto &observer : observers)
        call(*observer);
}

void Navigator::attach(const RoutePtr &route)
{
    // A weak link, because the navigator already owns its routes and a strong one would form a
    // cycle.
    route->navigator_ = weak_from_this();
}

void Navigator::detach(const RoutePtr &route, const QVariant &result)
{
    route->navigator_.reset();
    route->completion()->complete(result);
}

void Navigator::push(RoutePtr route)
{
    RoutePtr previous = top();
    attach(route);
    routes_.push_back(route);
    notify([&](NavigatorObserver &o) { o.didPush(*route, previous.get()); });
}

RoutePtr Navigator::pop(const QVariant &result)
{
    if (routes_.empty())
        return nullptr;
    RoutePtr route = routes_.back();
    routes_.pop_back();
    detach(route, result);
    RoutePtr next = top();
    notify([&](NavigatorObserver &o) { o.didPop(*route, next.get()); });
    return route;
}

void Navigator::popRoute(const RoutePtr &route, const QVariant &result)
{
    // The top route goes through pop(), so observers hear didPop(); one further down is reported
    // with didRemove(). A route not on the stack is ignored.
    if (isCurrent(*route)) {
        pop(result);
        return;
    }
    auto it = std::find(routes_.begin(), routes_.end(), route);
    if (it == routes_.end())
        return;
    // Read before the erase, which invalidates the iterator.
    RoutePtr below = it == routes_.begin() ? nullptr : *(it - 1);
    routes_.erase(it);
    detach(route, result);
    notify([&](NavigatorObserver &o) { o.didRemove(*route, below.get()); });
}

void Navigator::replace(const RoutePtr &oldRoute, RoutePtr newRoute)
{
    auto it = std::find(routes_.begin(), routes_.end(), oldRoute);
    if (it == routes_.end()) {
        push(std::move(newRoute));
        return;
    }
    attach(newRoute);
    *it = newRoute;
    detach(oldRoute, {});
    notify([&](NavigatorObserver &o) { o.didReplace(*newRoute, *oldRoute); });
}

void Navigator::reset(std::vector<RoutePtr> routes)
{
    // Going from the top down keeps the lower indices valid after each erase. For [A, B, C] reset
    // to [A, D], C leaves with B below it, then B with A below it, and D is pushed last.
    for (auto i = routes_.size(); i-- > 0;) {
        RoutePtr route = routes_[i];
        if (std::find(routes.begin(), routes.end(), route) != routes.end())
            continue;
        routes_.erase(routes_.begin() + static_cast<std::ptrdiff_t>(i));
        detach(route, {});
        RoutePtr below = i == 0 ? nullptr : routes_[i - 1];
        notify([&](NavigatorObserver &o) { o.didRemove(*route, below.get()); });
    }
    for (auto &route : routes) {
        if (contains(*route))
            continue;
        push(route);
    }
}

} // namespace movra::platform
