#include "platform/async/clock.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;

struct Fired
{
    std::string name;
    qint64 at; // monotonic time seen by the callback
};

TEST(FakeClockTest, FiresDueTimersInOrderOfDueTimeThenStart)
{
    FakeClock clock;
    const qint64 t0 = clock.monotonicMs();
    const qint64 e0 = clock.epochMs();
    std::vector<Fired> fired;
    auto record = [&](std::string name) {
        return [&, name] { fired.push_back({name, clock.monotonicMs() - t0}); };
    };
    clock.startTimer(30ms, record("c"));
    clock.startTimer(10ms, record("a1"));
    clock.startTimer(20ms, record("b"));
    clock.startTimer(10ms, record("a2"));
    clock.startTimer(31ms, record("late"));

    clock.advance(30ms);

    ASSERT_EQ(fired.size(), 4u);
    const std::vector<std::pair<std::string, qint64>> expected{{"a1", 10}, {"a2", 10}, {"b", 20}, {"c", 30}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i].name, expected[i].first);
        EXPECT_EQ(fired[i].at, expected[i].second);
    }
    EXPECT_EQ(clock.monotonicMs() - t0, 30);
    EXPECT_EQ(clock.epochMs() - e0, 30);
    EXPECT_EQ(clock.pendingTimers(), 1);
}

TEST(FakeClockTest, CallbacksMayStartAndStopTimersWithinOneAdvance)
{
    FakeClock clock;
    const qint64 t0 = clock.monotonicMs();
    std::vector<Fired> fired;
    Clock::TimerId doomed = 0;
    clock.startTimer(10ms, [&] {
        fired.push_back({"outer", clock.monotonicMs() - t0});
        clock.startTimer(5ms, [&] { fired.push_back({"nested", clock.monotonicMs() - t0}); });
        clock.startTimer(50ms, [&] { fired.push_back({"beyond", clock.monotonicMs() - t0}); });
        clock.stopTimer(doomed);
    });
    doomed = clock.startTimer(18ms, [&] { fired.push_back({"doomed", 0}); });
    clock.startTimer(20ms, [&] { fired.push_back({"last", clock.monotonicMs() - t0}); });

    clock.advance(20ms);

    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].name, "outer");
    EXPECT_EQ(fired[1].name, "nested");
    EXPECT_EQ(fired[1].at, 15);
    EXPECT_EQ(fired[2].name, "last");
    EXPECT_EQ(clock.pendingTimers(), 1); // "beyond", due at 60

    clock.stopTimer(doomed); // already stopped: ignored
    clock.stopTimer(12345);  // unknown: ignored
    EXPECT_TRUE(clock.fireNext());
    EXPECT_EQ(fired.back().name, "beyond");
    EXPECT_EQ(fired.back().at, 60);
    EXPECT_FALSE(clock.fireNext());
}

TEST(FakeClockTest, ZeroDelayTimerWaitsForAdvance)
{
    FakeClock clock;
    bool fired = false;
    const auto id = clock.startTimer(0ms, [&] { fired = true; });
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(fired);
    clock.advance(0ms);
    EXPECT_TRUE(fired);
}

TEST(ClockInstanceTest, ScopedClocksNestAndRestore)
{
    Clock &system = Clock::instance();
    FakeClock outer;
    {
        ScopedClock useOuter(outer);
        EXPECT_EQ(&Clock::instance(), &outer);
        {
            FakeClock inner;
            ScopedClock useInner(inner);
            EXPECT_EQ(&Clock::instance(), &inner);
        }
        EXPECT_EQ(&Clock::instance(), &outer);
    }
    EXPECT_EQ(&Clock::instance(), &system);
}

// Objects keep the clock their timer started on; a test's fake clock may end
// first. Stopping then does nothing, and a fake id never names a real timer.
TEST(ClockInstanceTest, StoppingATimerOfAClockThatIsGoneDoesNothing)
{
    SystemClock system;
    int systemFired = 0;
    const auto real = system.startTimer(1ms, [&] { ++systemFired; });

    auto fake = std::make_unique<FakeClock>();
    Clock *kept = fake.get();
    const auto fakeId = fake->startTimer(10ms, [] {});
    EXPECT_NE(fakeId, real);
    Clock::stopTimerOn(kept, fakeId);
    EXPECT_EQ(fake->pendingTimers(), 0);

    const auto late = fake->startTimer(10ms, [] {});
    fake.reset();
    Clock::stopTimerOn(kept, late); // the clock is gone: not touched
    system.stopTimer(late);         // not one of the system clock's ids
    ASSERT_TRUE(movra::test::runUntil([&] { return systemFired == 1; }));
}

// The system clock runs on real QTimers; these waits are a few milliseconds.
// Short timers fire in due order, so once a later one fired, the earlier
// ones had their turn.
TEST(SystemClockTest, FiresAndStopsRealTimers)
{
    SystemClock clock;
    int fired = 0;
    int stoppedFired = 0;
    bool later = false;
    const auto stopped = clock.startTimer(1ms, [&] { ++stoppedFired; });
    const auto kept = clock.startTimer(2ms, [&] { ++fired; });
    EXPECT_NE(stopped, kept);
    clock.stopTimer(stopped);

    ASSERT_TRUE(movra::test::runUntil([&] { return fired == 1; }));
    clock.startTimer(5ms, [&] { later = true; });
    ASSERT_TRUE(movra::test::runUntil([&] { return later; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stoppedFired, 0);
    clock.stopTimer(kept); // finished: ignored

    const qint64 before = clock.monotonicMs();
    EXPECT_TRUE(movra::test::runUntil([&] { return clock.monotonicMs() - before >= 5; }));
}

} // namespace
} // namespace movra::platform
