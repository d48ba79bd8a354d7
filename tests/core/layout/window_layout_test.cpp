/*
 * Checks how a window size becomes a layout mode, and the mode a design size. The functions that
 * resolve these take their input as arguments, whereas isPad and its relatives answer from the
 * size last given to syncWindowLayout, so they must be asked after it.
 */
#include "core/layout/window_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace movra::core;

TEST(WindowLayout, ModeOfSize)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const struct
    {
        QSizeF size;
        WindowLayoutMode mode;
    } cases[] = {
        {{599.5, 1000}, WindowLayoutMode::phone},
        {{600, 300}, WindowLayoutMode::tabletPortrait},
        {{839, 500}, WindowLayoutMode::tabletPortrait},
        {{840, 600}, WindowLayoutMode::tabletLandscape},
        {{840, 840}, WindowLayoutMode::tabletPortrait},
        {{1280, 599}, WindowLayoutMode::tabletPortrait},
        {{1280, 720}, WindowLayoutMode::tabletLandscape},
        {{nan, 900}, WindowLayoutMode::tabletPortrait},
    };
    // Landscape takes a width of 840, a height of 600 and more width than height: 840 x 840 and
    // 1280 x 599 each miss one condition and stay portrait.
    for (const auto &c : cases)
        EXPECT_EQ(resolveWindowLayout(c.size), c.mode) << c.size.width() << "x" << c.size.height();
}

TEST(WindowLayout, DesignSizeFollowsMode)
{
    EXPECT_EQ(designSizeOf(resolveWindowLayout({1280, 800})), QSizeF(1251, 834));
    EXPECT_EQ(designSizeOf(resolveWindowLayout({700, 900})), QSizeF(834, 1251));
    EXPECT_EQ(designSizeOf(resolveWindowLayout({400, 800})), QSizeF(375, 812));
}

TEST(WindowLayout, SyncDecidesOnAvailableSize)
{
    const QSizeF available = availableSizeOf({1000, 1000}, 0, 20, 0, 30);
    EXPECT_EQ(available, QSizeF(1000, 950));
    // The insets add up to 160 on each axis of 100, and the result stops at 0 instead of -60.
    EXPECT_EQ(availableSizeOf({100, 100}, 80, 80, 80, 80), QSizeF(0, 0));

    syncWindowLayout({1000, 700});
    EXPECT_TRUE(isPad());
    EXPECT_TRUE(isPadLandscape());
    syncWindowLayout({500, 700});
    EXPECT_FALSE(isPad());
    EXPECT_TRUE(isPhonePortrait());
}
