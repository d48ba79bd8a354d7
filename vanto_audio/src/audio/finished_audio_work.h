#pragma once

// A wait that has already ended: what a stop or a clean-up with nothing
// pending hands its waiters.

#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

namespace movra::vanto_audio {

inline QCoro::Task<void> finishedAudioTask()
{
    co_return;
}

inline platform::SharedFuture<void> finishedAudioFuture()
{
    return platform::SharedFuture<void>(finishedAudioTask());
}

} // namespace movra::vanto_audio
