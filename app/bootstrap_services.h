#pragma once

// The services AppBootstrap starts before the first view, one operation per
// step. The defaults call the real services; tests subclass it to record the
// order or fail a step.

#include <qcoro/qcorotask.h>

namespace movra::app {

class BootstrapServices
{
public:
    virtual ~BootstrapServices();

    // Loads the package information (may fail; the caller tolerates it).
    virtual QCoro::Task<void> initializePackageInfo();
    // Reporters on the view-framework and uncaught error hooks.
    virtual void installErrorReporters();
    // Only off the desktop; never awaited.
    virtual void startHandwritingProbe();
    virtual void initializeVideoBackend();
    virtual void configureImageMemoryCache();
    // The audio runtime's log hook and voice telemetry sink.
    virtual void configureAudioHooks();
    virtual QCoro::Task<void> initializeStorage();
    // The application handles the system back action itself (phones only).
    virtual QCoro::Task<void> declareBackHandling();
    // Preferred orientations from the stored "forceLandscape".
    virtual QCoro::Task<void> applyOrientation();
    virtual void initializeDatabase();
    virtual void configureLoadingOverlay();
};

} // namespace movra::app
