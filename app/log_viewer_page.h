#pragma once

// The in-app log viewer of develop builds as a page of the root navigator
// (router::kLogViewerLocation). UI thread only.

#include <QUrl>

namespace movra::core {
class AppLogCollector;
}
namespace movra::platform {
class Router;
}

namespace movra::app {

class LogViewerPage
{
public:
    LogViewerPage() = delete;

    static QUrl source();
    // Gives the log viewer's route its page, showing the entries of
    // `collector`. Without a collector (product builds) there is no page,
    // and the router then has no such route. Call before the router exists.
    static void registerFor(core::AppLogCollector *collector);
    // Pushes the viewer on the root stack, unless it is on top already.
    static void open(platform::Router &router);
};

} // namespace movra::app
