/*
 * Checks RequestGate, a counter that tells a late result from a current one. begin() and
 * invalidate() each raise the generation by one, and a token is current only while it equals the
 * generation. The first test checks these numbers directly. The second drives GatedLoader, which
 * takes a token before it waits and asks the gate again after each wait, with two overlapping
 * loads on a FakeClock.
 */
#include "platform/async/request_gate.h"

#include "platform/async/async.h"
#include "tests/platform/async/probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace movra::platform {
namespace {

using namespace std::chrono_literals;
using async_test::Probe;
using async_test::watch;

// Fixes the token's type at compile time; changing it breaks the build here.
static_assert(std::is_same_v<RequestGate::Token, std::int64_t>);

TEST(RequestGateTest, TokensAreCurrentUntilTheNextBeginOrInvalidate)
{
    RequestGate gate;
    EXPECT_EQ(gate.generation(), 0);
    gate.invalidate(); // harmless on a gate that never issued a token
    gate.invalidate();
    EXPECT_EQ(gate.generation(), 2);

    RequestGate fresh;
    const RequestGate::Token first = fresh.begin();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(fresh.isCurrent(first));
    const RequestGate::Token second = fresh.begin();
    EXPECT_FALSE(fresh.isCurrent(first));
    EXPECT_TRUE(fresh.isCurrent(second));

    fresh.invalidate();
    EXPECT_FALSE(fresh.isCurrent(second));
    const RequestGate::Token third = fresh.begin();
    // second is 2, invalidate() moves the generation to 3 and begin() to 4.
    EXPECT_EQ(third, second + 2);
    EXPECT_TRUE(fresh.isCurrent(third));
    // Equality, not order: a token from the future is not current either.
    EXPECT_FALSE(fresh.isCurrent(third + 1));
}

// An owner that loads a text after a wait: the latest call wins, a stale
// success or failure writes nothing and reports nothing.
class GatedLoader
{
public:
    std::optional<std::string> shown;
    std::optional<std::string> failure;

    QCoro::Task<void> load(std::string text, Millis takes, bool fails = false)
    {
        // Taken before the first suspension, so a later load() makes this one stale whichever of
        // them ends first.
        const RequestGate::Token token = gate.begin();
        try {
            co_await sleep(takes / 2);
            // Checking halfway lets an overtaken load stop early: a 100 ms load overtaken at 10 ms
            // leaves here at 50 ms.
            if (!gate.isCurrent(token))
                co_return;
            // Subtracting keeps the total exact for odd times: 5 ms is split into 2 and 3.
            co_await sleep(takes - takes / 2);
            if (fails)
                throw std::runtime_error("failed: " + text);
        } catch (const std::exception &error) {
            if (gate.isCurrent(token))
                failure = error.what();
            co_return;
        }
        if (gate.isCurrent(token))
            shown = std::move(text);
    }

    RequestGate gate;
};

TEST(RequestGateTest, StaleRunsLeaveTheOwnerAsTheLatestRunLeftIt)
{
    FakeClock clock;
    ScopedClock scoped(clock);

    struct Step
    {
        const char *name;
        bool firstFails;
        bool resetAfterSecond;
        std::optional<std::string> shown;
        std::optional<std::string> failure;
    };
    const Step steps[] = {
        // The slow first run ends after the quick second one.
        {"later call wins", false, false, "second", std::nullopt},
        {"stale failure dropped", true, false, "second", std::nullopt},
        {"reset drops both", false, true, std::nullopt, std::nullopt},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // A new loader for each step starts with both texts empty and the generation at 0.
        GatedLoader loader;
        Probe<void> first;
        Probe<void> second;
        watch(loader.load("first", 100ms, step.firstFails), first);
        clock.advance(10ms);
        watch(loader.load("second", 20ms), second);
        // Called at 10 ms with tokens 1 and 2 given out; the generation becomes 3, so neither load
        // may write.
        if (step.resetAfterSecond)
            loader.gate.invalidate();
        // Ends at 210 ms, past the first load's end at 100 and the second's at 30, so no coroutine
        // still refers to the loader or the probes when they are destroyed.
        clock.advance(200ms);
        ASSERT_TRUE(first.done);
        ASSERT_TRUE(second.done);
        EXPECT_EQ(loader.shown, step.shown);
        EXPECT_EQ(loader.failure, step.failure);
    }
}

} // namespace
} // namespace movra::platform
