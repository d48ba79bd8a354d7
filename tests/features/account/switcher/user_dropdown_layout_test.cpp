/*
 * Checks the dropdown's geometry as plain calculations, without a window or QML. The first test
 * covers where the dropdown stands and how wide it is; the others probe the bubble outline by
 * asking whether chosen points lie inside the path. The points sit close to the edges, so a small
 * change to a radius, the arrow or a clamp shows up.
 */
#include "features/account/switcher/user_dropdown_bubble_border.h"
#include "features/account/switcher/user_dropdown_placement.h"

#include <gtest/gtest.h>

namespace movra::features::account {
namespace {

TEST(UserDropdownPlacementTest, WidthByLayoutAndLeftEdgeClamped)
{
    struct Case
    {
        const char *name;
        double windowWidth;
        bool phone;
        QPointF anchor;
        UserDropdownPlacement expected;
    };
    // The width is 0.8 of the window on a phone and 0.6 on a tablet. The left edge is limited on
    // the right first: 400 - 8 - 320 = 72, and 1000 - 8 - 600 = 392. The minimum of 8 is applied
    // last: at width 30 the right limit is 30 - 8 - 24 = -2, so 8 wins.
    const std::vector<Case> cases{
        {"phone at the anchor", 400, true, {20, 60}, {20, 60, 320}},
        {"tablet at the anchor", 1000, false, {100, 45}, {100, 45, 600}},
        {"near the right edge: ends 8 before it", 400, true, {200, 60}, {72, 60, 320}},
        {"tablet near the right edge", 1000, false, {900, 45}, {392, 45, 600}},
        {"left of 8 moves to 8", 400, true, {3, 60}, {8, 60, 320}},
        {"both limits conflict: 8 wins", 30, true, {20, 0}, {8, 0, 24}},
        {"no anchor: the origin", 400, true, {0, 0}, {8, 0, 320}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDropdownPlacement::place(c.windowWidth, c.phone, c.anchor), c.expected);
    }
}

TEST(UserDropdownBubbleBorderTest, EmptyForAnEmptyOrInvertedRectangle)
{
    const UserDropdownBubbleBorder border{10, 20, 10, 30};
    EXPECT_TRUE(border.outerPath(QRectF(0, 0, 0, 50)).isEmpty());
    EXPECT_TRUE(border.outerPath(QRectF(0, 0, 50, 0)).isEmpty());
    // The corners are given in the wrong order, which makes the width 10 - 50 = -40.
    EXPECT_TRUE(border.outerPath(QRectF(QPointF(50, 0), QPointF(10, 40))).isEmpty());
}

TEST(UserDropdownBubbleBorderTest, BodyBelowTheArrowWithTheTipAtTheOffset)
{
    const UserDropdownBubbleBorder border{10, 20, 10, 60};
    const QRectF rect(5, 5, 300, 200);
    const QPainterPath path = border.outerPath(rect);

    // The tip's rounding (k = 2) leaves the top half of k below T.
    EXPECT_EQ(path.boundingRect(), QRectF(5, 6, 300, 199));
    // The arrow stands on the body's top edge (y0 = 15) around x = 65.
    EXPECT_TRUE(path.contains(QPointF(65, 9)));
    // At 20 to either side of the tip these points are beyond the arrow's base, which reaches from
    // 55 to 75.
    EXPECT_FALSE(path.contains(QPointF(45, 9)));
    EXPECT_FALSE(path.contains(QPointF(85, 9)));
    // The rounded corners leave the rectangle's corners out.
    EXPECT_FALSE(path.contains(QPointF(6, 16)));
    // The corner's circle is centred at (295, 195) with radius 10; this point is about 12.7 away
    // from it.
    EXPECT_FALSE(path.contains(QPointF(304, 204)));
    EXPECT_TRUE(path.contains(QPointF(150, 100)));
    EXPECT_EQ(border.innerPath(rect), path);
}

TEST(UserDropdownBubbleBorderTest, TipIsClampedBesideTheCorners)
{
    const QRectF rect(0, 0, 200, 100);
    // Offset 0: the tip moves to L + r + s = 20; beyond the right end to 180.
    for (const auto &[offset, tip] : std::vector<std::pair<double, double>>{{0, 20}, {500, 180}}) {
        SCOPED_TRACE(offset);
        const QPainterPath path = UserDropdownBubbleBorder{10, 20, 10, offset}.outerPath(rect);
        EXPECT_TRUE(path.contains(QPointF(tip, 5)));
        // Halfway up, the arrow is about 5 wide to each side, so 9 is already outside. This pins
        // the tip's position and not merely its presence.
        EXPECT_FALSE(path.contains(QPointF(tip - 9, 5)));
        EXPECT_FALSE(path.contains(QPointF(tip + 9, 5)));
    }
}

TEST(UserDropdownBubbleBorderTest, NarrowRectangleIsARoundedBodyWithoutArrow)
{
    // w = 16 is below 2r and below h - a = 90: r = 8 and s = 0.
    const QRectF rect(0, 0, 16, 100);
    const QPainterPath path = UserDropdownBubbleBorder{10, 20, 10, 8}.outerPath(rect);
    // The body starts at y = 10, so this point would be inside if an arrow were drawn.
    EXPECT_FALSE(path.contains(QPointF(8, 5)));
    EXPECT_TRUE(path.contains(QPointF(8, 20)));
    EXPECT_FALSE(path.contains(QPointF(1, 11)));
    EXPECT_TRUE(path.contains(QPointF(8, 60)));
    EXPECT_FALSE(path.contains(QPointF(1, 99)));
}

TEST(UserDropdownBubbleBorderTest, ScaleMultipliesAllFourLengths)
{
    // The four lengths differ from one another, so a swapped or unscaled one would be noticed.
    EXPECT_EQ((UserDropdownBubbleBorder{10, 20, 5, 30}.scale(1.5)), (UserDropdownBubbleBorder{15, 30, 7.5, 45}));
}

} // namespace
} // namespace movra::features::account
