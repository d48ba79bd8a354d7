// The navigation bar's strip: the widest label over both styles plus both
// sides' padding and 2, times the tabs, at most the window less 112 and
// never below 0; the bar at least 48 high.

#include "features/sentence/reading/ai_speaking_detail/presentation/widgets/reading_detail_nav_metrics.h"

#include "core/sizing/text_measure.h"

#include <QFont>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

TEST(ReadingDetailNavMetricsTest, TheStripIsAsWideAsItsLabelsAllowUpToTheCap)
{
    QFont selected;
    selected.setPixelSize(20);
    QFont unselected;
    unselected.setPixelSize(18);
    const QStringList five{"对话", "跟读", "词汇", "导出", "AI对话"};
    const QStringList four = five.mid(0, 4);
    // The widest label is measured in the larger style.
    const double widest = core::measureMaxSingleLineTextSize(five, selected).width();
    const double widestOfFour = core::measureMaxSingleLineTextSize(four, selected).width();
    ASSERT_GT(widest, widestOfFour);

    struct Case
    {
        const char *name;
        QStringList labels;
        double sidePadding;
        double window;
        double width;
    };
    const std::vector<Case> cases = {
        {"phone padding", five, 21.33, 1280, (widest + 2 * 21.33 + 2) * 5},
        {"tablet padding", four, 106.67, 2000, (widestOfFour + 2 * 106.67 + 2) * 4},
        {"capped at the window less 112", five, 106.67, 800, 800 - 112},
        {"a narrow window gives 0", five, 21.33, 100, 0},
        {"no tabs", {}, 21.33, 1280, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(readingDetailTabsWidth(c.labels, selected, unselected, c.sidePadding, c.window), c.width, 0.01);
    }
}

TEST(ReadingDetailNavMetricsTest, TheBarIsAtLeast48High)
{
    EXPECT_EQ(readingDetailBarHeight(0), 48);
    EXPECT_EQ(readingDetailBarHeight(44), 48);
    EXPECT_EQ(readingDetailBarHeight(60), 60);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
