/*
 * Makes the page descriptors that the router shows: feature pages, tab roots, the shell and the
 * error pages. For a feature route, featurePage picks the registered page or the placeholder, and
 * platformRoute wraps the result through platformPage, which adds the playback host and its scope.
 * The other pages are returned here without that host.
 */
#include "router/platform_page.h"

#include "router/feature_pages.h"

namespace movra::router {

namespace {

QUrl qmlFile(const char *name)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Router/") + QString::fromLatin1(name));
}

QString scopeName(PlaybackScope scope)
{
    // The foreground name sits after the switch, so a value that matches no case gives it too.
    switch (scope) {
    case PlaybackScope::background:
        return QStringLiteral("background");
    case PlaybackScope::none:
        return QStringLiteral("none");
    case PlaybackScope::foreground:
        break;
    }
    return QStringLiteral("foreground");
}

} // namespace

PlaybackScope playbackScopeFor(const QString &path)
{
    // Paths are compared whole: "/game/ear" is a background path, but "/game/ear/x" would fall
    // through to foreground.
    static const QStringList background{QStringLiteral("/wordbook/walkman"),
                                        QStringLiteral("/sentence/lecture-text-details"),
                                        QStringLiteral("/game/candy"), QStringLiteral("/game/ear"),
                                        QStringLiteral("/game/quick")};
    if (background.contains(path))
        return PlaybackScope::background;
    if (path == QLatin1String("/sentence/outside-reading-detail"))
        return PlaybackScope::none;
    return PlaybackScope::foreground;
}

platform::PageDescriptor platformPage(const platform::RouterState &state, platform::PageDescriptor child)
{
    // Replaces any host the child brought; its source and properties are kept.
    child.host = qmlFile("PlaybackPageHost.qml");
    child.hostProperties = {{QStringLiteral("playback"), scopeName(playbackScopeFor(state.path))}};
    return child;
}

platform::RouteDefinition platformRoute(const QString &path, platform::PageBuilder builder)
{
    // The closure owns the builder because it runs later, each time the router builds the page.
    return {path, [builder = std::move(builder)](const platform::RouterState &state) {
                return platformPage(state, builder(state));
            }};
}

platform::PageDescriptor featurePage(const QString &title, const platform::RouterState &state,
                                     const QVariantMap &parameters)
{
    if (auto entry = FeaturePages::find(state.path)) {
        // A registered page may map the state and parameters itself; without such a function it
        // gets the parameters unchanged. The title is not passed to it.
        QVariantMap properties = entry->properties ? entry->properties(state, parameters) : parameters;
        return {entry->source, std::move(properties), {}, {}};
    }
    return {qmlFile("FeaturePage.qml"),
            {{QStringLiteral("title"), title},
             {QStringLiteral("location"), state.uri},
             {QStringLiteral("parameters"), parameters}},
            {},
            {}};
}

platform::PageDescriptor tabRootPage(const QString &title, const QString &path)
{
    QVariantMap properties{{QStringLiteral("title"), title}};
    // An empty path skips the lookup, so a tab root made from a title alone has no accessory.
    if (auto entry = path.isEmpty() ? std::nullopt : FeaturePages::find(path))
        properties.insert(QStringLiteral("accessory"), entry->source);
    return {qmlFile("TabRootPage.qml"), std::move(properties), {}, {}};
}

platform::PageDescriptor invalidRoutePage(const QString &errorMessage)
{
    return {qmlFile("InvalidRoutePage.qml"), {{QStringLiteral("error"), errorMessage}}, {}, {}};
}

platform::PageDescriptor invalidRoutePage(const RouteFormatError &error)
{
    return invalidRoutePage(error.message());
}

platform::PageDescriptor notFoundPage(const platform::RouterState &state, const QString &error)
{
    return {qmlFile("NotFoundPage.qml"),
            {{QStringLiteral("location"), state.uri}, {QStringLiteral("error"), error}},
            {},
            {}};
}

platform::PageDescriptor appShellPage()
{
    return {qmlFile("AppShell.qml"), {}, {}, {}};
}

platform::RouteDefinition plainRoute(const QString &path, const QString &title, const QVariantMap &fixed)
{
    // Title and fixed are captured by copy, as the references may be gone when the page is built.
    return platformRoute(path, [title, fixed](const platform::RouterState &state) {
        return featurePage(title, state, fixed);
    });
}

} // namespace movra::router
