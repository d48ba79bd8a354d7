#pragma once

// Stand-in until the audio package lands: the process-wide audio runtime
// that start-up initialises after consent. The audio package installs the
// real one with setInstance().

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::app {

class AppAudioRuntime
{
public:
    virtual ~AppAudioRuntime();

    // Initialises the system audio adapter (and, on the first call, media
    // controls and lifecycle tracking). A failure reaches the caller.
    virtual QCoro::Task<void> initialize();

    static AppAudioRuntime &instance();
    // Replaces the runtime; none restores the stand-in, which has nothing
    // to initialise.
    static void setInstance(std::shared_ptr<AppAudioRuntime> runtime);
};

} // namespace movra::app
