// The plan study timer on the fake clock: whole seconds per stretch, one
// stretch across starts for the same book, a report per book, no report
// for nothing counted, and the flush at the provider's rebuild or disposal.

#include "features/plan/study_plan/plan_study_timer.h"

#include "tests/features/plan/study_plan/plan_test_env.h"

#include <gtest/gtest.h>

namespace movra::features::plan::study_plan {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Answer = FakePlanRepository::Answer;

StudyPlanState stateOf(std::optional<qint64> autoId, std::optional<qint64> stageType, std::optional<qint64> havePlan)
{
    StudyPlanState state;
    PlanTextbookEnglishBean book;
    book.autoId = autoId;
    book.stageType = stageType;
    state.selectBook = book;
    // With no value planData stays unset, which is a different case from a plan whose havePlan is
    // 0. The tests use both.
    if (havePlan) {
        PlanHomeBookInfoBean plan;
        plan.havePlan = havePlan;
        state.planData = plan;
    }
    return state;
}

std::vector<std::string> reports(const FakePlanRepository &repository)
{
    std::vector<std::string> sent;
    for (const auto &call : repository.calls) {
        if (call.path == kStudyTime)
            sent.push_back(call.body.dump());
    }
    return sent;
}

class PlanStudyTimerTest : public ::testing::Test
{
protected:
    // Members are initialised before this body runs, so the clock exists when its address is
    // installed, and the timer has already been built by then.
    PlanStudyTimerTest() { platform::Clock::setInstance(&clock); }
    ~PlanStudyTimerTest() override
    {
        // The timer goes first, while the fake clock is still installed, so nothing it does on
        // destruction can meet a missing clock.
        timer.reset();
        platform::Clock::setInstance(nullptr);
    }

    platform::FakeClock clock;
    std::shared_ptr<FakePlanRepository> repository = std::make_shared<FakePlanRepository>();
    std::unique_ptr<PlanStudyTimer> timer = std::make_unique<PlanStudyTimer>(repository);
};

TEST_F(PlanStudyTimerTest, ReportsWholeSecondsOfAStretch)
{
    struct Case
    {
        std::chrono::milliseconds stayed;
        std::vector<std::string> sent;
    };
    // Fractions are cut off, not rounded: 2900 ms is reported as 2. 500 ms comes to 0 whole
    // seconds, and then no report is sent at all.
    const std::vector<Case> cases{
        {2900ms, {R"({"bookId":101,"bookType":1,"studyTime":2})"}},
        {500ms, {}},
        {0ms, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stayed.count());
        repository->calls.clear();
        timer->start(stateOf(101, 1, 1));
        clock.advance(c.stayed);
        timer->flush();
        EXPECT_EQ(reports(*repository), c.sent);
        EXPECT_FALSE(timer->isCounting());
        // Time after the flush must not count. Five more seconds and a second flush have to leave
        // the list of reports unchanged.
        clock.advance(5s);
        timer->flush();
        EXPECT_EQ(reports(*repository), c.sent);
    }
}

TEST_F(PlanStudyTimerTest, CountsOnlyWithAPlanAndValidIds)
{
    struct Case
    {
        const char *name;
        StudyPlanState state;
    };
    // Each case breaks one condition for counting, or lacks the book altogether.
    const std::vector<Case> cases{
        {"havePlan 0", stateOf(101, 1, 0)},
        {"no plan data", stateOf(101, 1, std::nullopt)},
        {"autoId 0", stateOf(0, 1, 1)},
        {"no stageType", stateOf(101, std::nullopt, 1)},
        {"no book", StudyPlanState{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        timer->start(c.state);
        EXPECT_FALSE(timer->isCounting());
        // Long enough that a stretch started by mistake would send a report of 3 seconds.
        clock.advance(3s);
        timer->flush();
    }
    EXPECT_TRUE(reports(*repository).empty());
}

TEST_F(PlanStudyTimerTest, TheSameBookKeepsCountingAndAnotherOneReportsFirst)
{
    timer->start(stateOf(101, 1, 1));
    clock.advance(1500ms);
    // A reload of the same book with other contents: only the report list differs, and that must
    // not begin a new stretch.
    StudyPlanState reloaded = stateOf(101, 1, 1);
    reloaded.reportList.resize(3);
    timer->start(reloaded);
    clock.advance(1600ms);
    EXPECT_TRUE(reports(*repository).empty());
    // 1500 ms and 1600 ms make 3100 ms, so 3 seconds. Two separate stretches would each be cut to
    // 1 and give only 2.
    EXPECT_EQ(timer->seconds(), 3);

    timer->start(stateOf(202, 2, 1));
    EXPECT_EQ(reports(*repository), std::vector<std::string>{R"({"bookId":101,"bookType":1,"studyTime":3})"});
    clock.advance(1000ms);
    // The same book but without a plan: the second counted so far is reported and counting stops.
    timer->start(stateOf(202, 2, 0));
    EXPECT_EQ(reports(*repository), (std::vector<std::string>{R"({"bookId":101,"bookType":1,"studyTime":3})",
                                                              R"({"bookId":202,"bookType":2,"studyTime":1})"}));
    EXPECT_FALSE(timer->isCounting());
}

TEST_F(PlanStudyTimerTest, AFailedReportIsDroppedAndNotCountedAgain)
{
    // Only one refusal is queued, so the second flush succeeds. A refused report is still recorded
    // in calls, which is why both appear below.
    repository->answers[kStudyTime] = {Answer::fail};
    timer->start(stateOf(101, 1, 1));
    clock.advance(2s);
    timer->flush();
    timer->start(stateOf(101, 1, 1));
    clock.advance(1s);
    timer->flush();
    // The second report says 1. Had the 2 seconds of the refused one been kept, it would say 3.
    EXPECT_EQ(reports(*repository), (std::vector<std::string>{R"({"bookId":101,"bookType":1,"studyTime":2})",
                                                              R"({"bookId":101,"bookType":1,"studyTime":1})"}));
}

TEST(PlanStudyTimerProviderTest, TheProvidersRebuildAndDisposalFlush)
{
    PlanEnv env;
    env.settled();
    // The default answers of PlanEnv hold book 101 with stage type 1 and havePlan 1, so loading
    // the state is enough to start the timer.
    ASSERT_TRUE(env.controller().studyTimer()->isCounting());
    env.clock.advance(4s);
    env.container->invalidate(studyPlanControllerProvider);
    ASSERT_TRUE(movra::test::runUntil([&] { return env.repository->count(kStudyTime) == 1; }));
    EXPECT_EQ(env.repository->lastOf(kStudyTime)->body.dump(), R"({"bookId":101,"bookType":1,"studyTime":4})");

    // Waits for the rebuilt controller to load its state, because that is what starts counting
    // again.
    movra::test::await(env.container->readFuture(studyPlanControllerProvider));
    ASSERT_TRUE(env.controller().studyTimer()->isCounting());
    env.clock.advance(2s);
    // Drops the only subscription, and the provider is expected to be disposed and to flush. The
    // report reads 2, not 6, as the first 4 seconds went out with the rebuild.
    env.subscriptions.clear();
    ASSERT_TRUE(movra::test::runUntil([&] { return env.repository->count(kStudyTime) == 2; }));
    EXPECT_EQ(env.repository->lastOf(kStudyTime)->body.dump(), R"({"bookId":101,"bookType":1,"studyTime":2})");
}

} // namespace
} // namespace movra::features::plan::study_plan
