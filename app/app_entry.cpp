// The application library's entry point: runs the application's start with
// the engine host the runner hands over.

#include "app/app_bootstrap.h"
#include "app/startup_probe.h"

#include "platform/engine_host/engine_host.h"

extern "C" __attribute__((visibility("default"))) bool movra_app_main(movra::platform::EngineHost *host)
{
    if (!host)
        return false;
    qCDebug(movra::app::lcStartup, "application entry");
    return movra::app::AppBootstrap::run(*host);
}
