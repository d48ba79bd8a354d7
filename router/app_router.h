#pragma once

#include "platform/router/router.h"

#include <functional>
#include <memory>

namespace movra::router {

// The four tab roots, in branch order.
inline constexpr const char *kTabLocations[] = {"/wordbook", "/reading", "/spoken", "/my"};
// The in-app log viewer of develop builds, a page of the root navigator.
inline constexpr const char *kLogViewerLocation = "/develop/log-viewer";

struct AppRouterOptions
{
    // Read by the redirect at every navigation.
    std::function<bool()> isLoggedIn;
    // The performance monitor's observer, told after the router's own.
    std::shared_ptr<platform::NavigatorObserver> apmObserver;
    // The platform's default route; "/" means none, and start-up lands on
    // "/wordbook".
    QString platformDefaultRoute = QStringLiteral("/");
    // Adds the route of the log viewer (develop builds register its page).
    bool logViewer = false;
};

// The application's router configuration: observers (route observer, audio
// route observer, navigation activity, then the monitor's), the route
// tables in order (account, wordbook, spoken, sentence, reading, game,
// store, plan, my), the shell with its four tabs, the login redirect and
// the initial location.
platform::RouterConfig appRouterConfig(const AppRouterOptions &options);
// The router of that configuration, started at its initial location.
std::shared_ptr<platform::Router> createAppRouter(const AppRouterOptions &options);

// The pages start-up shows first: the shell and the root page of the first
// tab, as a router of `config` (appRouterConfig) makes them (for loading
// their QML ahead).
QList<platform::PageDescriptor> firstScreenPages(const platform::RouterConfig &config);

// Opens a link received before start-up finished: pushed over the home tab
// when the router stands at "/wordbook" and the link is no tab root,
// otherwise gone to. Throws std::invalid_argument for a link that is no
// valid address (nothing is navigated).
void openStartupDeepLink(platform::Router &router, const QString &link);

} // namespace movra::router
