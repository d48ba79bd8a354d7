/*
 * Picks the locations the route configuration knows out of the command-line arguments, and opens a
 * kept link on the router. fromArguments() checks the form of the text first and then looks its
 * parsed path up in the route tables.
 */
#include "app/startup_links.h"

#include "app/error_hooks.h"

#include "core/logger/app_log.h"
#include "platform/router/route_definition.h"
#include "platform/router/route_uri.h"
#include "platform/router/router.h"
#include "router/app_router.h"

#include <stdexcept>

namespace movra::app {

namespace {

// Compares whole strings, so a route whose path is a pattern matches only that same text.
bool isStartupRoutePath(const platform::RouterConfig &config, const QString &path)
{
    for (const auto &route : config.routes) {
        if (route.path == path)
            return true;
    }
    if (config.shell) {
        for (const auto &branch : config.shell->branches) {
            if (branch.path == path)
                return true;
        }
    }
    return false;
}

// With a route "/words", the argument "/words?id=3" is accepted by its path, while "words" and
// "//words" are refused before any parsing.
bool isStartupLocation(const platform::RouterConfig &config, const QString &argument)
{
    // A local path only: "//host/..." would name another host.
    if (!argument.startsWith(u'/') || argument.startsWith(QLatin1String("//")))
        return false;
    try {
        return isStartupRoutePath(config, platform::RouteUri::parse(argument).path);
    } catch (const std::invalid_argument &) {
        // Text that cannot be parsed counts as a foreign argument, so it does not stop the start.
        return false;
    }
}

} // namespace

QStringList StartupLinks::fromArguments(const std::vector<std::string> &arguments,
                                        const platform::RouterConfig &config)
{
    QStringList locations;
    for (const std::string &argument : arguments) {
        const QString text = QString::fromStdString(argument);
        if (isStartupLocation(config, text))
            locations.append(text);
        else
            core::AppLog::debug(QStringLiteral("启动参数不是应用内页面，已忽略：") + text);
    }
    return locations;
}

void StartupLinks::open(platform::Router &router, const QString &link)
{
    try {
        router::openStartupDeepLink(router, link);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("无法打开链接：") + link);
        // The exception being handled is available only inside this handler; it is passed on here
        // and does not reach the caller.
        ErrorHooks::dispatchUncaught(std::current_exception());
    }
}

} // namespace movra::app
