/*
 * Defines the start-up log category and, when the probe is on, prints a time stamp and ends the
 * application.
 */
#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace movra::app {

Q_LOGGING_CATEGORY(lcStartup, "movra.startup", QtWarningMsg)

bool StartupProbe::isEnabled()
{
    // Being set is enough: an empty value or "0" also turns the probe on.
    return qEnvironmentVariableIsSet("MOVRA_STARTUP_PROBE");
}

void StartupProbe::rootPageShown()
{
    if (!isEnabled())
        return;
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::printf("movra-startup-probe %lld\n", static_cast<long long>(now));
    // Output to a pipe is buffered, so the line is pushed out at once.
    std::fflush(stdout);
    // Quits from the event loop, after the current call has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace movra::app
