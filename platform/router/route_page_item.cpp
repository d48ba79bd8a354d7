/*
 * Ties a page's item to its router and route, and lets an object inside a page find that item by
 * climbing its QML contexts outwards.
 */
#include "platform/router/route_page_item.h"

#include "platform/router/router.h"

#include <QQmlContext>

namespace movra::platform {

RoutePageItem::RoutePageItem(Router *router, RoutePtr route, QQuickItem *parent)
    : PageFill(parent), router_(router), route_(std::move(route))
{}

RoutePageItem *RoutePageItem::of(const QObject *object)
{
    for (QQmlContext *context = object ? qmlContext(object) : nullptr; context; context = context->parentContext()) {
        const QVariant value = context->contextProperty(QStringLiteral("routePage"));
        // A missing or foreign "routePage" fails the cast, so the climb goes on.
        if (auto *page = qobject_cast<RoutePageItem *>(value.value<QObject *>()))
            return page;
    }
    return nullptr;
}

} // namespace movra::platform

#include "moc_route_page_item.cpp"
