/*
 * Checks that delayed actions run only while they are still wanted. Each test installs a fake
 * clock, schedules actions tied to a shared owner, and moves the clock by hand so that due actions
 * run inside advance(). An action is dropped when its owner has gone or when cancel() came after
 * it was scheduled, even if it was already due.
 */
#include "features/wordbook/shared/answer_timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;

TEST(AnswerTimersTest, AnActionRunsOnlyWhileItsOwnerLivesAndNoCancelFollowed)
{
    struct Case
    {
        // The name is attached to the expectations, so a failing case can be told apart.
        const char *name;
        // Acts on the timers after one 100 ms action was scheduled.
        std::function<void(AnswerTimers &, std::shared_ptr<int> &owner, std::vector<int> &ran)> after;
        // The numbers pushed by the actions that ran: 1 for the action each case begins with, 2
        // for the one scheduled after the cancel.
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"left alone", [](auto &, auto &, auto &) {}, {1}},
        {"cancelled", [](AnswerTimers &timers, auto &, auto &) { timers.cancel(); }, {}},
        {"owner gone", [](auto &, std::shared_ptr<int> &owner, auto &) { owner.reset(); }, {}},
        {"scheduled again after a cancel",
         [](AnswerTimers &timers, std::shared_ptr<int> &owner, std::vector<int> &ran) {
             // The cancel reaches only what was scheduled before it, so action 2 still runs and
             // the result is {2}.
             timers.cancel();
             timers.schedule(50ms, owner, [&ran] { ran.push_back(2); });
         },
         {2}},
    };
    for (const auto &c : cases) {
        platform::FakeClock clock;
        // Installed before the timers exist, so their delays follow the fake clock and no real
        // time has to pass.
        platform::ScopedClock scopedClock{clock};
        auto owner = std::make_shared<int>(0);
        std::vector<int> ran;
        AnswerTimers timers;
        timers.schedule(100ms, owner, [&ran] { ran.push_back(1); });
        c.after(timers, owner, ran);
        // 200 ms lies past both the 100 ms and the 50 ms delay, so an action that did not run was
        // dropped and not merely late.
        clock.advance(200ms);
        EXPECT_EQ(ran, c.expected) << c.name;
        if (owner) {
            EXPECT_EQ(timers.pending(), 0) << c.name;
        }
    }
}

TEST(AnswerTimersTest, AStaleActionAlreadyDueDoesNothing)
{
    // Two actions fall due in one advance; the first cancels: the second,
    // already due, must not run.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    auto owner = std::make_shared<int>(0);
    std::vector<int> ran;
    AnswerTimers timers;
    timers.schedule(100ms, owner, [&] {
        ran.push_back(1);
        timers.cancel();
    });
    // Same delay as the first action but scheduled after it, so it comes second and meets the
    // cancel.
    timers.schedule(100ms, owner, [&ran] { ran.push_back(2); });
    clock.advance(200ms);
    EXPECT_EQ(ran, std::vector<int>{1});
}

} // namespace
} // namespace movra::features::wordbook
