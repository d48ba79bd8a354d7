#pragma once

// Start-up timing for the benchmark (bench/startup): when the environment
// variable MOVRA_STARTUP_PROBE is set, the moment the root page's first
// frame is on screen is printed as "movra-startup-probe <wall clock in
// microseconds since the epoch>" on standard output and the application
// quits. Without the variable nothing happens.
//
// The steps of the start are logged in the category "movra.startup" (off
// by default; bench/startup/run_startup_bench.sh turns it on for a trace).

#include <QLoggingCategory>

namespace movra::app {

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

class StartupProbe
{
public:
    StartupProbe() = delete;

    static bool isEnabled();
    static void rootPageShown();
};

} // namespace movra::app
