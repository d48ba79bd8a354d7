/*
 * Checks the pure arithmetic behind the login page layout with plain numbers, so no window is
 * needed. The cases cover how three paddings give way when height is short, how the agreement row
 * follows the keyboard, and when a measured height counts as changed.
 */
#include "features/account/login/login_layout_metrics.h"

#include <gtest/gtest.h>

#include <limits>

namespace movra::features::account {
namespace {

// One rpx is half a logical pixel; the unpadded content is 300 pixels, so
// the whole column wants 300 + (200 + 100 + 130 + 63) / 2 = 546.5.
constexpr double kUnit = 0.5;
constexpr double kFixed = 300;

// Each padding gives way down to its floor before the next one starts. At 416.5 the column is 130
// short of 546.5: titleTop gives 80 (100 to 20), titleBottom 40 (50 to 10), and submitTop the last
// 10 (65 to 55).
TEST(LoginLayoutMetrics, PaddingsShrinkInOrderOnlyAsFarAsNeeded)
{
    const struct
    {
        const char *name;
        double available;
        LoginLayoutPaddings expected;
    } cases[] = {
        {"room enough", 800, {100, 50, 65}},
        {"exactly fits", 546.5, {100, 50, 65}},
        {"titleTop first", 516.5, {70, 50, 65}},
        {"titleTop at its floor", 466.5, {20, 50, 65}},
        {"then titleBottom", 446.5, {20, 30, 65}},
        {"titleBottom at its floor", 426.5, {20, 10, 65}},
        {"then submitTop", 416.5, {20, 10, 55}},
        {"all at their floors, the rest scrolls", 200, {20, 10, 30}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoginLayoutMetrics::paddings(kFixed, c.available, kUnit), c.expected) << c.name;
}

// A content height of 0, or an available height that is infinite or NaN, gives nothing to shrink
// against.
TEST(LoginLayoutMetrics, UnknownHeightsKeepTheFullPaddings)
{
    const LoginLayoutPaddings full{100, 50, 65};
    EXPECT_EQ(LoginLayoutMetrics::paddings(0, 100, kUnit), full);
    EXPECT_EQ(LoginLayoutMetrics::paddings(kFixed, std::numeric_limits<double>::infinity(), kUnit), full);
    EXPECT_EQ(LoginLayoutMetrics::paddings(kFixed, std::numeric_limits<double>::quiet_NaN(), kUnit), full);
}

// The gap runs linearly from 50 with the keyboard down to 10 with it fully up: 150 of 300 is half
// way, so 50 - 40 / 2 = 30. With a full height of 0 there is no ratio, and a raised keyboard gives
// 10 directly.
TEST(LoginLayoutMetrics, TheAgreementRowSlidesWithTheKeyboard)
{
    EXPECT_DOUBLE_EQ(LoginLayoutMetrics::agreementBottom(0, 300, kUnit), 50);
    EXPECT_DOUBLE_EQ(LoginLayoutMetrics::agreementBottom(120, 0, kUnit), 10);
    EXPECT_DOUBLE_EQ(LoginLayoutMetrics::agreementBottom(300, 300, kUnit), 10);
    EXPECT_DOUBLE_EQ(LoginLayoutMetrics::agreementBottom(150, 300, kUnit), 30);
    EXPECT_DOUBLE_EQ(LoginLayoutMetrics::agreementBottom(400, 300, kUnit), 10); // clamped
}

// The limit is half a pixel, inclusive, and a shrinking height counts as well.
TEST(LoginLayoutMetrics, RoundingNoiseIsNoNewMeasure)
{
    EXPECT_FALSE(LoginLayoutMetrics::isNewMeasure(300, 300.4));
    EXPECT_TRUE(LoginLayoutMetrics::isNewMeasure(300, 300.5));
    EXPECT_TRUE(LoginLayoutMetrics::isNewMeasure(300, 280));
}

} // namespace
} // namespace movra::features::account
