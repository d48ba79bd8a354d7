#include "runner/splash_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace movra::runner {
namespace {

struct LayoutCase
{
    double width;
    double height;
    std::array<double, 8> expected; // foreground x, y, w, h; branding x, y, w, h
};

class SplashLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(SplashLayoutTest, PlacesBothLayers)
{
    const LayoutCase &c = GetParam();
    const SplashLayout l = computeSplashLayout(c.width, c.height);
    const std::array<double, 8> actual = {l.foregroundX, l.foregroundY, l.foregroundWidth, l.foregroundHeight,
                                          l.brandingX,   l.brandingY,   l.brandingWidth,   l.brandingHeight};
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], c.expected[i], 1e-5) << "value " << i << " at " << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SplashLayoutTest,
    ::testing::Values(
        // Phone design at 375 (t = 0).
        LayoutCase{375, 812, {87.929688, 221.0, 223.324707, 198.999786, 113.898438, 700.513184, 147.101562, 49.899414}},
        LayoutCase{400, 800, {97.538213, 212.649510, 229.870285, 204.832409, 123.036424, 687.398067, 153.914522, 52.210489}},
        // 599 is still a phone, 600 takes the tablet design sizes.
        LayoutCase{599, 900, {174.022080, 222.570741, 281.973089, 251.260083, 195.774799, 764.012315, 208.145680, 70.606643}},
        LayoutCase{600, 900, {174.406421, 222.418367, 282.234912, 251.502036, 196.140319, 763.687975, 208.418199, 70.943844}},
        // Tablet design at 834 (t = 1).
        LayoutCase{834, 1194, {264.342224, 299.108981, 343.501526, 306.097260, 281.671875, 1018.620381, 272.1875, 92.650391}},
        // The main window: the foreground is limited by the height (307.03), the branding by its design (272.1875).
        LayoutCase{1280, 720, {505.576393, 135.857856, 307.033188, 273.6, 504.671875, 577.462637, 272.1875, 92.650391}},
        // A low, wide window: the bottom gap never goes below 16.
        LayoutCase{2000, 300, {955.127740, 56.607440, 127.930495, 114.0, 930.258637, 231.213762, 141.013976, 48.0}},
        // Too narrow for the margins: both layers 1 wide, x never below 16.
        LayoutCase{49, 300, {32.0, 117.965751, 1.0, 0.891078, 23.949219, 276.906816, 1.0, 0.339217}}));

TEST(SplashLayoutLimits, KeepsTheMarginsWhereverTheSizeAllows)
{
    for (double w : {1.0, 10.0, 49.0, 200.0, 375.0, 700.0, 1920.0}) {
        for (double h : {1.0, 20.0, 100.0, 720.0, 2000.0}) {
            const SplashLayout l = computeSplashLayout(w, h);
            EXPECT_GE(l.foregroundX, 16) << w << "x" << h;
            EXPECT_GE(l.brandingX, 16) << w << "x" << h;
            EXPECT_GE(l.foregroundY, 16) << w << "x" << h;
            EXPECT_GT(l.foregroundWidth, 0);
            EXPECT_GT(l.brandingWidth, 0);
            EXPECT_LE(l.brandingY + l.brandingHeight, h - 16 + 1e-9) << w << "x" << h;
        }
    }
}

} // namespace
} // namespace movra::runner
