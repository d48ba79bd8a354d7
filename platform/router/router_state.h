#pragma once

#include "platform/router/route_uri.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace movra::platform {

// What a page builder knows of the location it builds for.
struct RouterState
{
    // Path and query of the location.
    QString uri;
    QString path;
    // The path of the route that matched; empty when none did.
    QString matchedLocation;
    QueryParameters queryParameters;
    // The object handed over by the navigating code (invalid when none).
    QVariant extra;
    // Unique per page instance.
    QString pageKey;
};

// How the presentation makes a page: a QML component with its initial
// properties, optionally inside a host component (whose "pageParent"
// item, or the host itself, receives the page).
struct PageDescriptor
{
    QUrl source;
    QVariantMap properties;
    QUrl host;
    QVariantMap hostProperties;
};

} // namespace movra::platform
