// The holders the PK pages hand each other, and the combined wait of the
// pages that load several requests at once.

#include "features/game/data/game_providers.h"
#include "features/game/data/repositories/game_repository.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/async/wait_all.h"
#include "platform/state/retry_policy.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/switchable_auth.h"

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using platform::Json;

// Builds a match that differs from others by its question count alone, enough for operator== to
// tell which one was staged.
UserPkRecordResultBean pkStagedMatch(qint64 questions)
{
    UserPkRecordResultBean match;
    match.questionCount = questions;
    return match;
}

TEST(GameProvidersTest, AStagedMatchIsTakenOnceAndALoginChangeEmptiesEveryHolder)
{
    // The auth provider is overridden so the test can change accounts at will; the holders under
    // test stay the real ones.
    platform::Container container({.overrides = {test::switchableAuth()}});
    test::switchableAuthOf(container).become(QStringLiteral("sd-1001"));
    auto &matches = container.read(pkMatchResultControllerProvider.notifier());
    auto &reward = container.read(pkVictoryRewardProvider.notifier());

    matches.stage(pkStagedMatch(10));
    matches.stage(pkStagedMatch(12)); // the next stage replaces it
    // take() hands out the value and empties the holder in one step, so the second take() and a
    // plain read both find nothing.
    EXPECT_EQ(matches.take(), pkStagedMatch(12));
    EXPECT_EQ(matches.take(), std::nullopt);
    EXPECT_EQ(container.read(pkMatchResultControllerProvider), std::nullopt);

    EXPECT_FALSE(reward.consume());
    reward.mark();
    // Reading the provider leaves the mark in place; only consume() clears it.
    EXPECT_TRUE(container.read(pkVictoryRewardProvider));
    EXPECT_TRUE(reward.consume());
    EXPECT_FALSE(reward.consume()); // shown once

    // The rows run in sequence on one container, so each is a real change from the one before:
    // sd-1001 to sd-1002, then logged out, then sd-1002 again. Reordering them could leave a row
    // with no change to react to.
    const struct
    {
        const char *name;
        std::optional<QString> next;
    } changes[] = {{"another account", QStringLiteral("sd-1002")}, {"logged out", std::nullopt},
                   {"logged in again", QStringLiteral("sd-1002")}};
    for (const auto &change : changes) {
        SCOPED_TRACE(change.name);
        SysDictionaryBean level;
        level.userId = 42;
        // The previous change emptied the holders, so all three are filled anew for this round.
        container.read(pkMatchResultControllerProvider.notifier()).stage(pkStagedMatch(10));
        container.read(gameUserLevelControllerProvider.notifier()).stage(level);
        container.read(pkVictoryRewardProvider.notifier()).mark();
        // Proves the level was really staged; otherwise the empty check after the account change
        // would pass for nothing.
        EXPECT_EQ(container.read(gameUserLevelControllerProvider), level);
        test::switchableAuthOf(container).become(change.next);
        EXPECT_EQ(container.read(pkMatchResultControllerProvider), std::nullopt);
        EXPECT_EQ(container.read(gameUserLevelControllerProvider), std::nullopt);
        EXPECT_FALSE(container.read(pkVictoryRewardProvider));
        // The notifier must be empty as well as the state, or a page of the next account could
        // still take the old match.
        EXPECT_EQ(container.read(pkMatchResultControllerProvider.notifier()).take(), std::nullopt);
    }
}

TEST(GameProvidersTest, SeveralRequestsFailAsOneErrorHoldingEveryOutcome)
{
    test::ScriptedClient api;
    const Json ok{{"code", 200}, {"msg", "ok"}, {"data", {{"gameCount", 3}}}};
    // Replies are matched by order: an empty grade list, the day's count, then a business error
    // for the level request.
    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", Json::array()}}, ok,
                        Json{{"code", 500}, {"msg", "服务繁忙"}}};
    GameRepository repository(api.client);
    auto waiting = [&]() -> QCoro::Task<void> {
        // Each task starts when it is called, so the three requests are under way before waitAll()
        // collects them.
        auto grades = repository.getPkGrade();
        auto count = repository.getUserDayPk();
        auto level = repository.loadUserPkInfo();
        auto settling = platform::waitAll(std::move(grades), std::move(count), std::move(level));
        auto settled = co_await std::move(settling);
        // waitAll() gives a tuple of outcomes and does not throw for the failed one; unpacking it
        // into throwIfAnyFailed() raises a single error for the group.
        std::apply([](const auto &...outcome) { platform::throwIfAnyFailed(outcome...); }, settled);
    };
    try {
        test::await(waiting());
        ADD_FAILURE() << "nothing failed";
    } catch (const platform::CombinedLoadError &combined) {
        ASSERT_EQ(combined.outcomes().size(), 3u);
        // Outcomes keep the argument order, and a null exception pointer marks a success. Only the
        // third, the level request, holds an error.
        EXPECT_FALSE(combined.outcomes()[0]);
        EXPECT_FALSE(combined.outcomes()[1]);
        EXPECT_THROW(std::rethrow_exception(combined.outcomes()[2]), core::ResponseError);
        // The combined error shows the general loading text, not the server's message from the
        // third reply.
        EXPECT_EQ(core::userFacingErrorMessage(combined), QStringLiteral("加载失败"));
        EXPECT_FALSE(core::wasNetworkErrorNotified(combined));
        const auto error = std::make_exception_ptr(combined);
        // A delay is returned for the first attempt, so the combined error counts as worth
        // retrying.
        EXPECT_TRUE(platform::RetryPolicy::exponential(3).delayFor(0, error));
    }
    // One failure does not cancel or skip the others: all three requests went out.
    EXPECT_EQ(api.api->requests.size(), 3u);
}

} // namespace
} // namespace movra::features::game
