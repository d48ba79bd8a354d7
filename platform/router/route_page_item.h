#pragma once

#include "platform/router/page_fill.h"
#include "platform/router/navigator_route.h"

#include "platform/router/router.h"

#include <QPointer>

namespace movra::platform {

// The item of one page on a stack: the page (inside its host) and what the
// page's views may ask of their route. Its QML context carries it as
// "routePage", and the router as "router".
class RoutePageItem : public PageFill
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoutePage)
    QML_UNCREATABLE("made by the router view")
    Q_PROPERTY(QString pageKey READ pageKey CONSTANT)
    Q_PROPERTY(QString routeName READ routeName CONSTANT)
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(bool isShell READ isShell CONSTANT)
    Q_PROPERTY(movra::platform::Router *router READ router CONSTANT)

public:
    RoutePageItem(Router *router, RoutePtr route, QQuickItem *parent = nullptr);

    QString pageKey() const { return route_->state.pageKey; }
    QString routeName() const { return route_->name(); }
    QString location() const { return route_->state.uri; }
    bool isShell() const { return route_->isShell; }
    Router *router() const { return router_; }
    const RoutePtr &route() const { return route_; }

    // The page item that holds `object` (found through its QML context).
    static RoutePageItem *of(const QObject *object);

private:
    QPointer<Router> router_;
    RoutePtr route_;
};

} // namespace movra::platform
