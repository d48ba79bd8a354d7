/*
 * Carries out a NavMode on the router and filters locations by how they begin.
 */
#include "router/nav_mode.h"

namespace movra::router {

namespace {

QCoro::Task<QVariant> noValue()
{
    co_return QVariant();
}

} // namespace

QCoro::Task<QVariant> navigate(platform::Router &router, NavMode mode, const QString &location, const QVariant &extra)
{
    switch (mode) {
    case NavMode::push:
        return router.push(location, extra);
    case NavMode::replace:
        router.replace(location, extra);
        break;
    case NavMode::go:
        router.go(location, extra);
        break;
    }
    // replace and go end here, with a task that holds an invalid QVariant.
    return noValue();
}

std::optional<QString> validFromLocation(const std::optional<QString> &location)
{
    // The null test comes first because the later ones dereference the optional. "/plan" passes;
    // "//host/x" does not, since URL rules read it as another host.
    if (!location || !location->startsWith(QLatin1Char('/')) || location->startsWith(QLatin1String("//")))
        return std::nullopt;
    return location;
}

} // namespace movra::router
