/*
 * Builds the LineProgress QML element from text and reads its properties and child items back. One
 * test runs a table of counts through it and compares percentages and bar widths; the other checks
 * the fixed look and the row of counts, then saves a screenshot. Both draw in the window the
 * fixture supplies.
 */
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::shared {
namespace {

class LineProgressTest : public test::WidgetWindow
{
};

TEST_F(LineProgressTest, BarsCoverTheirRoundedShareOfTheTrack)
{
    // A total of zero or less gives 1 for both bars whatever the counts, but with a positive total
    // a zero count gives 0. Shares stop at 100, so 120 of 100 gives 100. 4 of 1000 is 0.4 and
    // rounds to 0, while 5 of 1000 is 0.5 and rounds to 1.
    const struct
    {
        int total, learned, mastered;
        int learnedPercent, masteredPercent;
    } cases[] = {
        {0, 0, 0, 1, 1},        // stubs of 1 %
        {0, 5, 3, 1, 1},
        {-4, 2, 1, 1, 1},
        {100, 80, 30, 80, 30},
        {100, 120, 100, 100, 100},
        {3, 1, 0, 33, 0},
        {3, 2, 1, 67, 33},
        {200, 1, 1, 1, 1},      // 0.5 rounds up
        {1000, 4, 5, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.learned << " " << c.mastered);
        QQuickItem *progress = makeFromText(QStringLiteral("LineProgress { width: 300; total: %1; learned: %2; "
                                                           "mastered: %3 }")
                                                .arg(c.total)
                                                .arg(c.learned)
                                                .arg(c.mastered)
                                                .toUtf8());
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->property("learnedPercent").toInt(), c.learnedPercent);
        EXPECT_EQ(progress->property("masteredPercent").toInt(), c.masteredPercent);
        // At a width of 300 one percent is 3 units. The bar follows the rounded percentage, not
        // the exact share: 1 of 3 gives 33 and a width of 99, not 100.
        EXPECT_DOUBLE_EQ(find(progress, QStringLiteral("learnedBar"))->width(), 3.0 * c.learnedPercent);
        EXPECT_DOUBLE_EQ(find(progress, QStringLiteral("masteredBar"))->width(), 3.0 * c.masteredPercent);
        delete progress;
    }
}

TEST_F(LineProgressTest, TrackColoursAndTheCountsRow)
{
    QQuickItem *progress = makeFromText("LineProgress { width: 300; total: 100; learned: 80; mastered: 30 }");
    ASSERT_NE(progress, nullptr);
    QQuickItem *track = find(progress, QStringLiteral("progressTrack"));
    EXPECT_DOUBLE_EQ(track->height(), 8);
    EXPECT_DOUBLE_EQ(track->property("radius").toDouble(), 4);
    EXPECT_EQ(track->property("color").value<QColor>(), QColor(0xE4, 0xE4, 0xE4));
    EXPECT_EQ(find(progress, QStringLiteral("learnedBar"))->property("color").value<QColor>(), QColor(0xF9, 0x84, 0x3A));
    EXPECT_EQ(find(progress, QStringLiteral("masteredBar"))->property("color").value<QColor>(), QColor(0x3B, 0xD9, 0x73));
    QQuickItem *learned = find(progress, QStringLiteral("learnedEntry"));
    QQuickItem *total = find(progress, QStringLiteral("totalEntry"));
    EXPECT_DOUBLE_EQ(learned->x(), 0);
    EXPECT_DOUBLE_EQ(total->x() + total->width(), 300);
    EXPECT_EQ(find(total, QStringLiteral("count"))->property("text").toString(), QStringLiteral("100"));
    test::saveScreenshot(window, "line_progress");
}

} // namespace
} // namespace movra::shared
