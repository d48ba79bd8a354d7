#pragma once

#include "platform/router/router_state.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace movra::router {

// The views that features supply for their routes. The route tables live
// below the features, so a feature registers its page for a path (usually
// in its register...Qml function) and the route shows it instead of the
// placeholder page. UI thread only.
class FeaturePages
{
public:
    // Initial properties of the page from the route and the parameters the
    // route read; without one the parameters are passed as they are.
    using Properties = std::function<QVariantMap(const platform::RouterState &state, const QVariantMap &parameters)>;

    struct Entry
    {
        QUrl source;
        Properties properties;
    };

    FeaturePages() = delete;

    // The page's property "query": the route's query parameters as a map.
    static Properties queryProperty();
    // The page's property "routeParams": the route's record, read from the
    // query again (the route has read it already, so its format errors
    // never reach here).
    template <typename Params>
    static Properties routeParamsProperty()
    {
        return [](const platform::RouterState &state, const QVariantMap &) {
            return QVariantMap{{QStringLiteral("routeParams"),
                                QVariant::fromValue(Params::fromQuery(state.queryParameters))}};
        };
    }

    // Replaces an earlier entry for the same path.
    static void add(const QString &path, QUrl source, Properties properties = {});
    static std::optional<Entry> find(const QString &path);
    // Forgets `path` (tests).
    static void remove(const QString &path);
};

} // namespace movra::router
