/*
 * Counts a controller's own stops while they run, so two overlapping stops give 2 and the count
 * returns to 0 after both end.
 */
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::vanto_audio {

QCoro::Task<void> InternalStopGuard::stopInternally(std::shared_ptr<AudioSession> session)
{
    struct InternalStopDepthHold
    {
        std::shared_ptr<int> depth;
        explicit InternalStopDepthHold(std::shared_ptr<int> d) : depth(std::move(d)) { ++*depth; }
        // Runs also when stop() throws.
        ~InternalStopDepthHold() { --*depth; }
    } hold{depth_};
    if (session)
        co_await session->stop();
}

} // namespace movra::vanto_audio
