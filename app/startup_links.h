#pragma once

// Links the application receives before its router is ready: locations
// given on the command line, and the opening of the link that start-up
// kept. UI thread only.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace movra::platform {
class Router;
struct RouterConfig;
} // namespace movra::platform

namespace movra::app {

class StartupLinks
{
public:
    StartupLinks() = delete;

    // The arguments that are locations of the routes of `config` (a path of
    // its route tables or a tab root, with an optional query), in order.
    // Anything else (switches such as "/S", file paths) is ignored with a
    // develop log line.
    static QStringList fromArguments(const std::vector<std::string> &arguments, const platform::RouterConfig &config);

    // Opens a link kept during start-up (pushed over the home tab, or gone
    // to). A link that is no valid address goes to the uncaught-error hook
    // and nothing is navigated.
    static void open(platform::Router &router, const QString &link);
};

} // namespace movra::app
