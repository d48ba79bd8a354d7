/*
 * Opens the speed and loop selection sheets in a test window and checks which option is marked and
 * what the awaited task yields. The sheet is started as a task that stays pending while the test
 * clicks, and its result is read afterwards. The speed sheet answers with a position in its list,
 * the loop sheet with an id, or with nothing when it is dismissed.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/sheets/selection_sheets.h"

namespace movra::shared {
namespace {

class SelectionSheetsTest : public test::WidgetWindow
{
protected:
    // A part of the open sheet once it is laid out.
    QQuickItem *part(const QString &name)
    {
        QQuickItem *item = nullptr;
        // Existing is not enough: the item needs a width and its right edge must lie inside the
        // window, or a click could miss it. On a timeout the test is marked failed and the last
        // item found, possibly null, is returned.
        EXPECT_TRUE(test::runUntil([&] {
            item = WidgetWindow::find(test::openDialog(), name);
            return item && item->width() > 0 && item->mapToScene(QPointF()).x() + item->width() <= window.width();
        })) << name.toStdString();
        return item;
    }
};

TEST_F(SelectionSheetsTest, SpeedSheetMarksTheCurrentSpeedAndGivesTheChosenIndex)
{
    EXPECT_EQ(SpeedSelectSheet::speeds(), (QList<double>{0.5, 0.8, 1.0, 1.5, 2.0}));
    auto shown = test::startTask(SpeedSelectSheet::show(2));
    ASSERT_TRUE(test::runUntil([&] { return test::openDialog() != nullptr; }));
    // An x above 0 for the last point shows that the row has spread its points; part() alone also
    // accepts an item still at x 0.
    ASSERT_TRUE(test::runUntil([&] { return part(QStringLiteral("speedPoint4"))->x() > 0; }));
    for (int i = 0; i < 5; ++i) {
        QQuickItem *marker = WidgetWindow::find(part(QStringLiteral("speedPoint%1").arg(i)), QStringLiteral("speedMarker"));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->isVisible(), i == 2) << "point " << i;
    }
    click(part(QStringLiteral("speedPoint4")));
    EXPECT_EQ(shown.result(), 4);
}

TEST_F(SelectionSheetsTest, LoopSheetOffersFourIdsInOrder)
{
    QList<int> ids;
    for (const LoopSelectSheet::Option &option : LoopSelectSheet::options())
        ids << option.loopId;
    EXPECT_EQ(ids, (QList<int>{1, 5, 3, 4}));

    struct Case
    {
        const char *name;
        int current;
        int marked; // option position, -1 for none
        int tap;    // option position tapped, -1 to dismiss
        std::optional<int> result;
    };
    // Positions and ids differ: in the order 1, 5, 3, 4 the current id 5 is marked at position 1,
    // and a tap on position 2 gives id 3.
    const std::vector<Case> cases{
        {"id 5 marks 单页循环; 随机播放 gives 3", 5, 1, 2, 3},
        {"id 2 is not offered and marks nothing", 2, -1, 0, 1},
        {"the current one is chosen again", 4, 3, 3, 4},
        {"dismissed: nothing", 1, 0, -1, std::nullopt},
    };
    for (const Case &c : cases) {
        auto shown = test::startTask(LoopSelectSheet::show(c.current));
        ASSERT_TRUE(test::runUntil([&] { return test::openDialog() != nullptr; }));
        // The row has placed its options.
        ASSERT_TRUE(test::runUntil([&] { return part(QStringLiteral("loopOption3"))->x() > 0; }));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(part(QStringLiteral("loopOption%1").arg(i))->property("selected").toBool(), i == c.marked)
                << c.name << ", option " << i;
        if (c.tap >= 0)
            click(part(QStringLiteral("loopOption%1").arg(c.tap)));
        else
            clickAt(QPointF(10, 10)); // the barrier above the sheet
        EXPECT_EQ(shown.result(), c.result) << c.name;
        // The next round waits for an open dialog, and a sheet still closing would satisfy that
        // wait too early.
        ASSERT_TRUE(test::runUntil([&] { return test::openDialog() == nullptr; }));
    }
}

} // namespace
} // namespace movra::shared
