#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>

namespace movra::platform {

using Millis = std::chrono::milliseconds;

// Time and one-shot timers. Everything that waits or measures time goes
// through the process clock, so that tests can swap in a FakeClock and run
// 20-second limits in microseconds.
class Clock
{
public:
    using TimerId = quint64;

    Clock();
    virtual ~Clock();
    Clock(const Clock &) = delete;
    Clock &operator=(const Clock &) = delete;

    // Wall time in milliseconds since the Unix epoch.
    virtual qint64 epochMs() const = 0;
    // Monotonic time in milliseconds; only differences are meaningful.
    virtual qint64 monotonicMs() const = 0;

    // Calls `callback` once after `delay`, on the thread that started the
    // timer (the UI thread). Returns an id that stopTimer accepts; ids are
    // never 0.
    virtual TimerId startTimer(Millis delay, std::function<void()> callback) = 0;
    // Stops a pending timer; unknown or finished ids are ignored.
    virtual void stopTimer(TimerId id) = 0;

    // Stops a timer on a clock that was kept when the timer started; does
    // nothing once that clock is gone (a test's FakeClock can end before the
    // objects whose timers it held).
    static void stopTimerOn(Clock *clock, TimerId id);

    // The process clock: the system clock unless a test replaced it.
    static Clock &instance();
    // Replaces the process clock; nullptr restores the system clock.
    // The caller keeps ownership.
    static void setInstance(Clock *clock);

protected:
    // Takes the clock off the live list; a subclass calls it first in its
    // destructor, before its timers go.
    void retire();
};

// The real clock, over QTimer and QDateTime.
class SystemClock final : public Clock
{
public:
    qint64 epochMs() const override;
    qint64 monotonicMs() const override;
    TimerId startTimer(Millis delay, std::function<void()> callback) override;
    void stopTimer(TimerId id) override;
};

// A clock that only moves when told. Timers fire in due order from advance().
class FakeClock final : public Clock
{
public:
    explicit FakeClock(qint64 epochMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 epochMs() const override;
    qint64 monotonicMs() const override;
    TimerId startTimer(Millis delay, std::function<void()> callback) override;
    void stopTimer(TimerId id) override;

    // Moves time forward, firing every timer that falls due, in order of due
    // time (then of start). Timers started by a callback fire too when they
    // fall due within the same advance.
    void advance(Millis by);
    // Fires the next pending timer, moving time to its due time.
    // Returns false when none is pending.
    bool fireNext();
    int pendingTimers() const;

private:
    struct Impl;
    Impl *d;
};

// Makes a clock the process clock for the lifetime of this guard (tests).
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *previous_;
};

} // namespace movra::platform
