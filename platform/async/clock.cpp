/*
 * Gives the process its time and one-shot timers, from a system clock over QTimer or from a fake
 * one whose time is a number moved by hand. An atomic pointer selects the process clock, with null
 * meaning the system clock. Clocks enter a shared live set on construction and leave it when
 * retired, so a kept pointer can be checked before a timer is stopped through it. Both kinds take
 * a timer off their lists before its callback runs, so the callback may start or stop timers
 * itself.
 */
#include "platform/async/clock.h"
#include "platform/async/clock_liveness.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace movra::platform {

namespace {

std::atomic<Clock *> g_current{nullptr};

// The clocks alive now, for stopTimerOn. Fake timer ids are unique in the
// process and apart from the system clock's, so an id that outlived its fake
// clock never stops a stranger's timer.
struct LiveClocks
{
    // Recursive because stopTimerOn() holds it while stopTimer() destroys a callback, whose
    // captures may themselves end in stopTimerOn().
    QRecursiveMutex mutex;
    QSet<Clock *> clocks;
};

LiveClocks &liveClocks()
{
    static LiveClocks live;
    return live;
}

std::atomic<Clock::TimerId> g_nextFakeId{Clock::TimerId(1) << 62};

SystemClock &systemClock()
{
    static SystemClock clock;
    return clock;
}

// Pending QTimers of the system clock by id. A timer that was stopped is no
// longer listed, so a timeout that raced with stopTimer does nothing.
struct SystemTimers
{
    QMutex mutex;
    QHash<Clock::TimerId, QPointer<QTimer>> timers;
    Clock::TimerId nextId = 0;
};

SystemTimers &systemTimers()
{
    static SystemTimers timers;
    return timers;
}

} // namespace

Clock::Clock()
{
    auto &live = liveClocks();
    QMutexLocker lock(&live.mutex);
    live.clocks.insert(this);
}

Clock::~Clock()
{
    retire();
}

// A subclass has to leave the set while its own stopTimer() still works; by ~Clock() that part is
// gone. The second call from there finds nothing to remove.
void Clock::retire()
{
    auto &live = liveClocks();
    QMutexLocker lock(&live.mutex);
    live.clocks.remove(this);
}

void Clock::stopTimerOn(Clock *clock, TimerId id)
{
    if (!clock || id == 0)
        return;
    // Held through stopTimer(), so the clock cannot retire on another thread between the test and
    // the call. Until it is found in the set, the pointer is only compared.
    auto &live = liveClocks();
    QMutexLocker lock(&live.mutex);
    if (live.clocks.contains(clock))
        clock->stopTimer(id);
}

bool clockIsAlive(const Clock *clock)
{
    auto &live = liveClocks();
    QMutexLocker lock(&live.mutex);
    return clock && live.clocks.contains(const_cast<Clock *>(clock));
}

Clock &Clock::instance()
{
    Clock *clock = g_current.load(std::memory_order_acquire);
    return clock ? *clock : systemClock();
}

void Clock::setInstance(Clock *clock)
{
    g_current.store(clock, std::memory_order_release);
}

qint64 SystemClock::epochMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemClock::monotonicMs() const
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

Clock::TimerId SystemClock::startTimer(Millis delay, std::function<void()> callback)
{
    auto &registry = systemTimers();
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    // Short waits need the precise timer; a coarse one may be 5% late.
    timer->setTimerType(delay < Millis(2000) ? Qt::PreciseTimer : Qt::CoarseTimer);

    TimerId id;
    {
        QMutexLocker lock(&registry.mutex);
        id = ++registry.nextId;
        registry.timers.insert(id, timer);
    }

    QObject::connect(timer, &QTimer::timeout, timer, [timer, id, callback = std::move(callback)] {
        {
            auto &registry = systemTimers();
            QMutexLocker lock(&registry.mutex);
            if (registry.timers.remove(id) == 0)
                return; // stopped meanwhile
        }
        // Deferred, because the callback called next lives in this timer's connection and would be
        // destroyed with it.
        timer->deleteLater();
        callback();
    });
    // QTimer takes an int; longer waits are cut to about 24 days.
    timer->start(int(std::clamp<qint64>(delay.count(), 0, std::numeric_limits<int>::max())));
    return id;
}

void SystemClock::stopTimer(TimerId id)
{
    QPointer<QTimer> timer;
    {
        // The lock covers only the lookup: deleting the timer destroys its callback, whose
        // captures may call stopTimer(), and this mutex is not recursive. An unknown id gives a
        // null pointer.
        auto &registry = systemTimers();
        QMutexLocker lock(&registry.mutex);
        timer = registry.timers.take(id);
    }
    if (!timer)
        return;
    if (timer->thread() == QThread::currentThread())
        delete timer.data();
    else
        timer->deleteLater(); // its timeout finds the id gone and does nothing
}

struct FakeClock::Impl
{
    qint64 epochAtStart;
    qint64 now = 10'000'000; // monotonic; an arbitrary point, not 0
    // Copied from now, which is declared above and so is set first; epochMs() adds the distance
    // between the two to its starting value.
    qint64 start = now;
    // Ordered by due time, then by start (ids grow).
    std::map<std::pair<qint64, TimerId>, std::function<void()>> queue;
    std::unordered_map<TimerId, qint64> dueById;

    bool fireFirstDueBy(qint64 limit)
    {
        if (queue.empty() || queue.begin()->first.first > limit)
            return false;
        auto node = queue.extract(queue.begin());
        dueById.erase(node.key().second);
        // During a callback, time stands at that timer's due time, so a timer started there counts
        // from it. In an advance of 100 ms from 10'000'000, a timer due at 10'000'030 may start
        // one of 50 ms; that one fires at 10'000'080, and time ends at 10'000'100.
        now = std::max(now, node.key().first);
        node.mapped()();
        return true;
    }
};

FakeClock::FakeClock(qint64 epochMs) : d(new Impl{epochMs}) {}

FakeClock::~FakeClock()
{
    // Must come before the delete: captures destroyed with the queue may call stopTimerOn(), which
    // then leaves this clock alone.
    retire();
    if (g_current.load() == this)
        setInstance(nullptr);
    delete d;
}

qint64 FakeClock::epochMs() const
{
    return d->epochAtStart + (d->now - d->start);
}

qint64 FakeClock::monotonicMs() const
{
    return d->now;
}

Clock::TimerId FakeClock::startTimer(Millis delay, std::function<void()> callback)
{
    const TimerId id = ++g_nextFakeId;
    const qint64 wait = std::max<qint64>(0, delay.count());
    // Saturates instead of overflowing: a huge wait falls due at the largest qint64, which
    // fireNext() still reaches.
    const qint64 due = wait > std::numeric_limits<qint64>::max() - d->now ? std::numeric_limits<qint64>::max()
                                                                          : d->now + wait;
    d->queue.emplace(std::make_pair(due, id), std::move(callback));
    d->dueById.emplace(id, due);
    return id;
}

void FakeClock::stopTimer(TimerId id)
{
    auto it = d->dueById.find(id);
    if (it == d->dueById.end())
        return;
    d->queue.erase(std::make_pair(it->second, id));
    d->dueById.erase(it);
}

void FakeClock::advance(Millis by)
{
    const qint64 step = std::max<qint64>(0, by.count());
    const qint64 target = step > std::numeric_limits<qint64>::max() - d->now ? std::numeric_limits<qint64>::max()
                                                                             : d->now + step;
    while (d->fireFirstDueBy(target)) {
    }
    // A callback may itself have advanced the clock past this target, and time must not go back.
    d->now = std::max(d->now, target);
}

bool FakeClock::fireNext()
{
    return d->fireFirstDueBy(std::numeric_limits<qint64>::max());
}

int FakeClock::pendingTimers() const
{
    return int(d->queue.size());
}

// Each guard puts back the clock it found, so nested guards must end in reverse order of creation.
ScopedClock::ScopedClock(Clock &clock) : previous_(g_current.load())
{
    Clock::setInstance(&clock);
}

ScopedClock::~ScopedClock()
{
    Clock::setInstance(previous_);
}

} // namespace movra::platform
