#pragma once

#include "platform/router/navigator_observer.h"
#include "platform/router/navigator_route.h"

#include <memory>
#include <vector>

namespace movra::platform {

// One page stack (the root navigator or a shell branch) and its observers.
// A route that leaves the stack has its completion completed: with the pop
// result when popped, with no value otherwise.
class Navigator : public std::enable_shared_from_this<Navigator>
{
public:
    explicit Navigator(QString name, std::vector<std::shared_ptr<NavigatorObserver>> observers = {});
    ~Navigator();
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    const QString &name() const { return name_; }
    const std::vector<RoutePtr> &routes() const { return routes_; }
    bool isEmpty() const { return routes_.empty(); }
    RoutePtr top() const;
    // The top-most page (modal routes skipped).
    RoutePtr topPage() const;
    bool contains(const NavigatorRoute &route) const;
    // The bottom route.
    bool isFirst(const NavigatorRoute &route) const;
    // The top-most route.
    bool isCurrent(const NavigatorRoute &route) const;

    void push(RoutePtr route);
    // Pops the top route; none when empty.
    RoutePtr pop(const QVariant &result = {});
    // Pops `route` wherever it stands (a modal route closed by its owner).
    void popRoute(const RoutePtr &route, const QVariant &result = {});
    void replace(const RoutePtr &oldRoute, RoutePtr newRoute);
    // Makes the stack `routes`: routes not kept are removed (top first),
    // new ones are pushed in order. Kept routes keep their place.
    void reset(std::vector<RoutePtr> routes);

private:
    void attach(const RoutePtr &route);
    void detach(const RoutePtr &route, const QVariant &result);
    template<typename F>
    void notify(F &&call);

    QString name_;
    std::vector<std::shared_ptr<NavigatorObserver>> observers_;
    std::vector<RoutePtr> routes_;
};

} // namespace movra::platform
