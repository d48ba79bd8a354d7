/*
 * Checks the arithmetic that turns design values into window pixels, plus background picture paths
 * and text measuring. Most sizes depend on two process-wide states, the layout mode and
 * ScreenSizeAdapter, which must be set in that order before a size is read. The tests lay out a
 * phone, a portrait tablet and a landscape tablet, then compare the results with hand-computed
 * numbers. Each Sizing test resets the adapter when it ends.
 */
#include "core/layout/window_layout.h"
#include "core/sizing/page_bg_extension.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/sizing/size_extension.h"
#include "core/sizing/text_measure.h"

#include <QFile>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace movra::core;

namespace {

// Lays the window out as the root view does: layout mode, then the adapter
// with that mode's design size.
void layOut(double width, double height)
{
    const QSizeF size(width, height);
    syncWindowLayout(size);
    // The design size is taken from the mode synced just above; configuring first would pair the
    // new window with the previous mode's design size.
    ScreenSizeAdapter::instance().configure(designSizeOf(currentWindowLayout()), size);
}

class Sizing : public ::testing::Test
{
protected:
    void TearDown() override { ScreenSizeAdapter::instance().reset(); }
};

// Exactly 750 means the full window width, so 750 at width 400 gives 400. Just below it the plain
// half applies again: 749 gives 374.5.
TEST_F(Sizing, RpxIsHalfAPixelExceptTheWholeWidth)
{
    const struct
    {
        double width;
        double v;
        double expected;
    } cases[] = {
        {400, 28, 14},   {1280, 28, 14},     {400, 750, 400}, {1280, 750, 1280}, {400, 749, 374.5},
        {1280, 750.0, 1280}, {400, 0, 0},    {400, -10, -5},
    };
    for (const auto &c : cases) {
        layOut(c.width, 800);
        EXPECT_DOUBLE_EQ(rpx(c.v), c.expected) << c.v << " rpx at " << c.width;
    }
    // With an explicit width, the sign of the width carries over: 0 gives 0, -375 gives -15 for a
    // value of 30, and NaN falls back to the plain half, 15.
    EXPECT_EQ(rpxAt(30, 0), 0);
    EXPECT_EQ(rpxAt(30, -375), -15);
    EXPECT_EQ(rpxAt(30, std::numeric_limits<double>::quiet_NaN()), 15);
}

TEST_F(Sizing, TabletValuesAreDrawnOnA1200WidePage)
{
    layOut(400, 800); // phone
    EXPECT_DOUBLE_EQ(calcWidth(80, {.landscapeVue = 30}), 40);
    EXPECT_DOUBLE_EQ(calcWidth(104, {.phoneVue = 47}), 23.5);
    EXPECT_DOUBLE_EQ(landscapeRpx(100), 50);
    EXPECT_DOUBLE_EQ(rpxModel(40, 30), 15);
    EXPECT_DOUBLE_EQ(calcScreenWidth(600), 44);

    // Values now scale by page width over 1200: 80 * 700 / 1200 is about 46.7. A given pageWidth
    // replaces the window's 700, so 80 * 600 / 1200 is 40. The landscapeVue value is not used in
    // portrait.
    layOut(700, 900); // tablet portrait
    EXPECT_DOUBLE_EQ(calcWidth(80, {.landscapeVue = 30}), 80 * 700 / 1200.0);
    EXPECT_DOUBLE_EQ(calcWidth(80, {.pageWidth = 600}), 40);
    EXPECT_DOUBLE_EQ(landscapeRpx(100), 100 * 700 / 1200.0);
    EXPECT_DOUBLE_EQ(landscapeRpx(100, {.landscape = true}), 50);
    EXPECT_DOUBLE_EQ(rpxModel(40, 30), 20);
    EXPECT_DOUBLE_EQ(calcScreenWidth(600), 44);

    // In landscape, landscapeVue takes the place of the first argument: 30 * 1000 / 1200 is 25.
    // The landscapeRpx default becomes the plain half, unless the options force the portrait
    // formula.
    layOut(1000, 700); // tablet landscape
    EXPECT_DOUBLE_EQ(calcWidth(80, {.landscapeVue = 30}), 30 * 1000 / 1200.0);
    EXPECT_DOUBLE_EQ(landscapeRpx(100), 50);
    EXPECT_DOUBLE_EQ(landscapeRpx(100, {.landscape = false, .pageWidth = 1200}), 100);
}

// The first argument serves tablets, the second phones, and the optional third replaces the first
// on a landscape tablet.
TEST_F(Sizing, AdapterScaledValues)
{
    // The width factor would be 300 / 375 = 0.8, but the phone value does not shrink below its
    // design size, so 20 stays 20.
    layOut(300, 700); // phone narrower than its 375 design width
    EXPECT_DOUBLE_EQ(dw(30, 20, 30), 20);
    layOut(500, 900);
    EXPECT_DOUBLE_EQ(dw(30, 20, 30), 20 * 500 / 375.0);
    EXPECT_DOUBLE_EQ(dh(30, 20), 20 * 900 / 812.0);
    EXPECT_DOUBLE_EQ(dr(30, 20), 20 * 900 / 812.0); // the smaller factor
    EXPECT_TRUE(std::isnan(dw(30, std::numeric_limits<double>::quiet_NaN())));

    layOut(1251, 834); // tablet landscape at its design size
    EXPECT_DOUBLE_EQ(dw(30, 20, 40), 40);
    EXPECT_DOUBLE_EQ(dw(30, 20), 30);
    // Width grows by 1.5 and height by 1.2, so 30 becomes 45 by width and 36 by height; dr takes
    // the smaller factor and also gives 36.
    layOut(834 * 1.5, 1251 * 1.2); // tablet portrait
    EXPECT_DOUBLE_EQ(dw(30, 20, 40), 45);
    EXPECT_DOUBLE_EQ(dh(30, 20, 40), 36);
    EXPECT_DOUBLE_EQ(dr(30, 20, 40), 36);
}

TEST_F(Sizing, ReadingBeforeTheAdapterIsConfiguredIsAProgrammingError)
{
    ScreenSizeAdapter::instance().reset();
    EXPECT_THROW(rpx(28), std::logic_error);
    EXPECT_THROW(calcWidth(80), std::logic_error);
    EXPECT_THROW(dw(30, 20), std::logic_error);
    EXPECT_THROW(ScreenSizeAdapter::instance().widthFactor(), std::logic_error);
    EXPECT_THROW(statusBarHeight(), std::logic_error);
    EXPECT_THROW(bottomSafeHeight(), std::logic_error);
    // rpxAt gets its width as an argument, so it works without a configured adapter.
    EXPECT_EQ(rpxAt(28, 400), 14);
}

TEST_F(Sizing, StatusBarAndSafeAreaAreTheConfiguredPaddings)
{
    ScreenSizeAdapter::instance().configure(designSizeOf(WindowLayoutMode::phone), QSizeF(400, 950), 20, 30);
    EXPECT_EQ(statusBarHeight(), 20);
    EXPECT_EQ(bottomSafeHeight(), 30);
    // layOut passes no paddings, and configuring again replaces the earlier 20 and 30 with 0
    // instead of keeping them.
    layOut(1280, 720);
    EXPECT_EQ(statusBarHeight(), 0);
    EXPECT_EQ(bottomSafeHeight(), 0);
}

TEST_F(Sizing, PageBackgroundPerLayoutMode)
{
    layOut(700, 900);
    EXPECT_EQ(PageBgExtension::unitSelectBgAsset(), QStringLiteral("assets/image/bg/unit-select/bg-portrait.png"));
    layOut(400, 800);
    EXPECT_EQ(PageBgExtension::readDetailBgAsset(), QStringLiteral("assets/image/bg/read-detal/bg-phone.png"));
    EXPECT_EQ(PageBgExtension::pageBgAsset(u"plan-detail", WindowLayoutMode::tabletLandscape),
              QStringLiteral("assets/image/bg/plan-detail/bg-landscape.png"));

    // Every picture a family and mode name is a resource of the library.
    const QStringView families[] = {u"study-detail", u"plan-detail", u"other", u"ai-read", u"plan-index",
                                    u"read-detal", u"study-list", u"plan-list", u"change-book", u"unit-select"};
    for (QStringView family : families)
        for (auto mode : {WindowLayoutMode::phone, WindowLayoutMode::tabletPortrait, WindowLayoutMode::tabletLandscape}) {
            // The prefix turns the asset path into a Qt resource path. Ten families in three modes
            // make 30 pictures that have to be bundled, so a new family needs all three.
            const QString path = QStringLiteral(":/") + PageBgExtension::pageBgAsset(family, mode);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
}

TEST(TextMeasure, WidestLineAndTallestHeight)
{
    EXPECT_EQ(measureMaxSingleLineTextSize({}, QFont()), QSizeF(0, 0));

    QFont font;
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    // The longest text sits in the middle, so measuring just the first or the last one would fail.
    const QSizeF size = measureMaxSingleLineTextSize({QStringLiteral("ab"), QStringLiteral("abcdef"), QStringLiteral("abc")}, font);
    EXPECT_NEAR(size.width(), metrics.horizontalAdvance(QStringLiteral("abcdef")), 1.0);
    EXPECT_GE(size.height(), metrics.height() - 1.0);

    // A long text stays on one line.
    const QString longText(400, QLatin1Char('m'));
    EXPECT_NEAR(measureMaxSingleLineTextSize({longText}, font).height(), size.height(), 0.5);
}

} // namespace
