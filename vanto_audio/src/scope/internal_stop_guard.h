#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {

class AudioSession;

// Tells a controller's own stops of its session from outside stops: its
// stop listener acts only while isStoppingInternally() is false.
class InternalStopGuard
{
public:
    // Stops the session and waits; the depth is raised meanwhile.
    QCoro::Task<void> stopInternally(std::shared_ptr<AudioSession> session);
    int internalStopDepth() const { return *depth_; }
    bool isStoppingInternally() const { return *depth_ > 0; }

private:
    // Shared with running stops, which may end after the guard.
    std::shared_ptr<int> depth_ = std::make_shared<int>(0);
};

} // namespace movra::vanto_audio
