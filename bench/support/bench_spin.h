#pragma once

// Runs the event loop until `done` holds or `limitMs` has passed; false when
// the limit came first. For the benchmarks' waits on players and frames.

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace movra::bench {

inline bool spinUntil(const std::function<bool()> &done, int limitMs = 20'000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace movra::bench
