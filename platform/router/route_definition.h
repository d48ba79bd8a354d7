#pragma once

#include "platform/router/navigator_observer.h"
#include "platform/router/router_state.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::platform {

// Makes the page of a matched location. May throw: the router then shows
// its builder-error page in place of the page.
using PageBuilder = std::function<PageDescriptor(const RouterState &)>;

// A route: an exact path (no parameters, no names) and its page.
struct RouteDefinition
{
    QString path;
    PageBuilder builder;
};

// A shell route: one page (the shell) holding one navigator per branch.
// Each branch has one route, its root; a branch is built when first shown.
struct ShellRouteDefinition
{
    std::vector<RouteDefinition> branches;
    PageBuilder builder;
};

// The location to go to instead, or none.
using RedirectFunction = std::function<std::optional<QString>(const RouterState &)>;
// The page shown for a location that cannot be shown (no route, too many
// redirects, a builder that threw); the text says why.
using ErrorPageBuilder = std::function<PageDescriptor(const RouterState &, const QString &error)>;

struct RouterConfig
{
    // Routes of the root navigator: their pages cover the shell.
    std::vector<RouteDefinition> routes;
    std::optional<ShellRouteDefinition> shell;
    RedirectFunction redirect;
    // More redirects than this in one navigation is an error.
    int redirectLimit = 5;
    QString initialLocation = QStringLiteral("/");
    // Observers of the root navigator, told in this order.
    std::vector<std::shared_ptr<NavigatorObserver>> observers;
    // No route matched, or the redirects failed (default: a plain page).
    ErrorPageBuilder errorPage;
    // A page builder threw (default: errorPage).
    ErrorPageBuilder builderErrorPage;
};

} // namespace movra::platform
