/*
 * Keeps one process-wide map from route path to page source and property builder, which features
 * fill and route code queries.
 */
#include "router/feature_pages.h"

#include <QHash>

namespace movra::router {

namespace {

QHash<QString, FeaturePages::Entry> &entries()
{
    // Built at first use, so registration works whatever the order of static initialisation.
    static QHash<QString, FeaturePages::Entry> map;
    return map;
}

} // namespace

FeaturePages::Properties FeaturePages::queryProperty()
{
    return [](const platform::RouterState &state, const QVariantMap &) {
        QVariantMap query;
        for (auto it = state.queryParameters.cbegin(); it != state.queryParameters.cend(); ++it)
            query.insert(it.key(), it.value());
        return QVariantMap{{QStringLiteral("query"), query}};
    };
}

void FeaturePages::add(const QString &path, QUrl source, Properties properties)
{
    entries().insert(path, Entry{std::move(source), std::move(properties)});
}

std::optional<FeaturePages::Entry> FeaturePages::find(const QString &path)
{
    const auto &map = entries();
    // The caller gets a copy, which stays valid when the path is later replaced or removed.
    if (auto it = map.constFind(path); it != map.constEnd())
        return it.value();
    return std::nullopt;
}

void FeaturePages::remove(const QString &path)
{
    entries().remove(path);
}

} // namespace movra::router
