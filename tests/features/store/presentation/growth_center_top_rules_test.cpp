// Where the claim bubbles sit for 0, 1, 5 and 7 claimable tasks, and the
// top view's height in the two layout kinds.

#include "features/store/presentation/growth_center/growth_center_top_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace movra::features::store {
namespace {

TEST(GrowthCenterTopRules, BubblesFillSlotsThreeTwoFourOneFiveAndNoMore)
{
    // A 1000 by 200 layout, one unit 0.5 px.
    const struct
    {
        int tasks;
        std::vector<ClaimBubblePlacement> placed;
    } cases[] = {
        {0, {}},
        {1, {{0, 3, 479, 30}}},
        {5, {{0, 3, 479, 30}, {1, 2, 337, 60}, {2, 4, 621, 60}, {3, 1, 195, 100}, {4, 5, 763, 80}}},
        {7, {{0, 3, 479, 30}, {1, 2, 337, 60}, {2, 4, 621, 60}, {3, 1, 195, 100}, {4, 5, 763, 80}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tasks);
        EXPECT_EQ(placeClaimBubbles(c.tasks, 1000, 200, 0.5), c.placed);
    }
}

TEST(GrowthCenterTopRules, TheHeightFollowsTheLayoutAndIsRounded)
{
    EXPECT_EQ(growthCenterTopHeight(400, true), 453);   // 452.63
    EXPECT_EQ(growthCenterTopHeight(800, false), 518);  // 517.99
    EXPECT_EQ(growthCenterTopHeight(1280, false), 829); // 828.78
}

} // namespace
} // namespace movra::features::store
