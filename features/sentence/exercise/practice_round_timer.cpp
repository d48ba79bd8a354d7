/*
 * Counts a round as the gap between two readings of a monotonic clock, so changing the system time
 * does not shift it.
 */
#include "features/sentence/exercise/practice_round_timer.h"

#include "platform/async/clock.h"

#include <algorithm>

namespace movra::features::sentence::exercise {

PracticeRoundTimer::PracticeRoundTimer() : startMs_(platform::Clock::instance().monotonicMs()) {}

void PracticeRoundTimer::restart()
{
    startMs_ = platform::Clock::instance().monotonicMs();
}

qint64 PracticeRoundTimer::elapsedSeconds() const
{
    const qint64 elapsedMs = platform::Clock::instance().monotonicMs() - startMs_;
    // 5,999 ms gives 5; a negative gap gives 0.
    return std::clamp<qint64>(elapsedMs / 1000, 0, kMaxSeconds);
}

} // namespace movra::features::sentence::exercise
