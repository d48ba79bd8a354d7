#pragma once

// Runs the event loop until `done` holds or `limitMs` has passed; false when
// the limit came first. For the benchmarks' waits on players and frames.
// nowMs() is a monotonic clock in milliseconds from its first use.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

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

// Like spinUntil, but sleeps in the event loop between events instead of
// polling it, leaving the core to the threads that do the work (libmpv's):
// for waits whose condition only an event can change. A 5 ms tick bounds
// each sleep.
inline bool waitUntil(const std::function<bool()> &done, int limitMs = 20'000)
{
    QDeadlineTimer deadline(limitMs);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for `ms` without timing anything: the pause between
// two taps of a pupil, after which caches hold other work than the last
// start's.
inline void idleFor(int ms)
{
    if (ms <= 0)
        return;
    QDeadlineTimer pause(ms);
    waitUntil([&] { return pause.hasExpired(); }, ms + 1'000);
}

inline double nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace movra::bench
