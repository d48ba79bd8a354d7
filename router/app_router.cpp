/*
 * Builds the router's configuration from the caller's options, starts a router on it and opens
 * links that arrive during start-up. appRouterConfig gathers observers, route tables, the tab
 * shell, the login redirect and the error pages into one value; createAppRouter wraps it in a
 * started router. firstScreenPages runs the same shell and tab builders without a router, so its
 * pages match the real ones.
 */
#include "router/app_router.h"

#include "router/app_route_observer.h"
#include "router/login_redirect.h"
#include "router/platform_page.h"
#include "router/route_tables.h"
#include "vanto_audio/src/scope/audio_route_observer.h"

#include <QLoggingCategory>

namespace movra::router {

namespace {

Q_LOGGING_CATEGORY(lcAppRouter, "movra.router.app")

void append(RouteList &into, RouteList routes)
{
    // The list was passed by value, so moving its elements out empties only this local copy.
    for (auto &route : routes)
        into.push_back(std::move(route));
}

platform::RouteDefinition tabRoute(const char *path, const char *title)
{
    const QString location = QString::fromLatin1(path);
    // The closure owns copies of the title and location, because it runs long after this function
    // has returned.
    return {location, [title = QString::fromUtf8(title), location](const platform::RouterState &) {
                return tabRootPage(title, location);
            }};
}

} // namespace

platform::RouterConfig appRouterConfig(const AppRouterOptions &options)
{
    platform::RouterConfig config;
    config.observers = {routeObserver(), vanto_audio::audioRouteObserver(), navigationActivityObserver()};
    // A null observer is left out, so the list gains no empty pointer from the options.
    if (options.apmObserver)
        config.observers.push_back(options.apmObserver);

    append(config.routes, buildAccountRoutes());
    append(config.routes, buildWordbookRoutes());
    append(config.routes, buildSpokenRoutes());
    append(config.routes, buildSentenceRoutes());
    append(config.routes, buildReadingRoutes());
    append(config.routes, buildGameRoutes());
    append(config.routes, buildStoreRoutes());
    append(config.routes, buildPlanRoutes());
    append(config.routes, buildMyRoutes());
    if (options.logViewer)
        config.routes.push_back(plainRoute(QString::fromLatin1(kLogViewerLocation), QStringLiteral("日志")));

    platform::ShellRouteDefinition shell;
    shell.branches = {tabRoute(kTabLocations[0], "单词"), tabRoute(kTabLocations[1], "阅读"),
                      tabRoute(kTabLocations[2], "口语"), tabRoute(kTabLocations[3], "我的")};
    shell.builder = [](const platform::RouterState &) { return appShellPage(); };
    config.shell = std::move(shell);

    // The callback is copied, so the options need not outlive the configuration. It is called at
    // each redirect rather than read once, which lets a later login or logout take effect; an
    // empty callback counts as logged out.
    config.redirect = [isLoggedIn = options.isLoggedIn](const platform::RouterState &state) {
        return loginRedirect(isLoggedIn && isLoggedIn(), state);
    };
    config.redirectLimit = 5;
    config.initialLocation = options.platformDefaultRoute.isEmpty() || options.platformDefaultRoute == QLatin1String("/")
                                 ? QStringLiteral("/wordbook")
                                 : options.platformDefaultRoute;
    config.errorPage = notFoundPage;
    // Parameters a route does not catch are shown the same way as the
    // caught ones.
    config.builderErrorPage = [](const platform::RouterState &state, const QString &error) {
        qCWarning(lcAppRouter) << "route parameters of" << state.uri << "cannot be read:" << error;
        return invalidRoutePage(error);
    };
    return config;
}

std::shared_ptr<platform::Router> createAppRouter(const AppRouterOptions &options)
{
    auto router = std::make_shared<platform::Router>(appRouterConfig(options));
    router->start();
    return router;
}

QList<platform::PageDescriptor> firstScreenPages(const platform::RouterConfig &config)
{
    // The builders expect a route state, so one is made by hand for the first tab, "/wordbook".
    // The configuration must have its shell set and hold at least one branch.
    platform::RouterState state;
    state.uri = state.path = state.matchedLocation = QString::fromLatin1(kTabLocations[0]);
    return {config.shell->builder(state), config.shell->branches.front().builder(state)};
}

void openStartupDeepLink(platform::Router &router, const QString &link)
{
    const platform::RouteUri uri = platform::RouteUri::parse(link);
    // Only the path is compared, so "/reading?x=1" still counts as a tab root.
    bool tabRoot = false;
    for (const char *tab : kTabLocations)
        tabRoot = tabRoot || uri.path == QLatin1String(tab);
    // From "/wordbook", a link to "/wordbook/detail" is pushed, which keeps the home tab beneath
    // it. If start-up landed elsewhere, for example on the login page, the link replaces that
    // location instead.
    if (!tabRoot && router.currentMatchedLocation() == QLatin1String("/wordbook"))
        router.open(link);
    else
        router.go(link);
}

} // namespace movra::router
