#pragma once

// The application's fixed start, before the first view: package
// information, error hooks, the process-wide services, then the root scope
// (the provider container with its two overrides and the retry policy) and
// the root view. Each step awaits the previous one; the whole sequence runs
// inside one guarded scope whose handler logs what escapes. The performance
// monitor of the phone builds is left out of the desktop build, so the
// navigator-observer override carries none.

#include "app/apm_navigator_observer.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class Container;
class EngineHost;
} // namespace movra::platform

namespace movra::app {

class BootstrapServices;

// What the sequence hands to the root view.
struct BootstrapResult
{
    std::unique_ptr<platform::Container> container;
    // The application name of the package information; empty when missing.
    QString title;
};

class AppBootstrap
{
public:
    AppBootstrap() = delete;

    // Runs the start once per process and attaches the root view to the
    // host's view. A second call only warns. False when the start failed
    // before this returned (no view is attached then).
    static bool run(platform::EngineHost &host, std::shared_ptr<BootstrapServices> services = nullptr);

    // The steps in order. A failing package-information load is tolerated;
    // any other failure is reported (feature "app", stage "bootstrap") and
    // thrown again.
    static QCoro::Task<BootstrapResult> bootstrap(BootstrapServices &services, NavigatorObserverPtr observer);

    // The root scope: overrides for the navigator observer and the tap-a-word
    // handler (the word meaning dialog), at most 3 retries of failed
    // asynchronous providers (200, 400, 800 ms).
    static std::unique_ptr<platform::Container> buildContainer(NavigatorObserverPtr observer);

    static void resetForTests();
};

} // namespace movra::app
