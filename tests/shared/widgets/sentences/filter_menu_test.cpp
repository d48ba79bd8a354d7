/*
 * Checks the order in which a filter menu reports a pick, the width limits of cover items, and the
 * filter box of the operate bar. MenuPickState holds a pick back until the menu closes; it is
 * driven directly first, then the QML WordSelectMenu is clicked and must give the same sequence of
 * reports. The QML tests keep their items in local unique_ptrs, so these are destroyed before the
 * fixture is torn down.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/sentences/cover_mode_metrics.h"
#include "shared/widgets/sentences/menu_pick_state.h"

#include "core/sizing/size_extension.h"

namespace movra::shared {
namespace {

TEST(MenuPickStateTest, APickIsReportedAfterTheCloseOnly)
{
    struct Case
    {
        const char *name;
        std::vector<int> picks; // picked while open
        QStringList reports;
    };
    const std::vector<Case> cases{
        {"open and close without a pick", {}, {"open", "closed"}},
        {"a pick, reported after the close", {1}, {"open", "closed", "changed 1"}},
        {"the last of two picks", {2, 0}, {"open", "closed", "changed 0"}},
    };
    for (const Case &c : cases) {
        MenuPickState state;
        QStringList reports;
        QObject::connect(&state, &MenuPickState::menuStateChanged,
                         [&](bool open) { reports << (open ? "open" : "closed"); });
        QObject::connect(&state, &MenuPickState::changed, [&](int index) { reports << QString("changed %1").arg(index); });
        state.setMenuOpen(true);
        for (int pick : c.picks)
            state.pick(pick);
        // Picking must leave the menu open. The close below is what releases the stored index, and
        // by then a second pick has replaced the first, so {2, 0} reports 0 alone.
        EXPECT_TRUE(state.menuOpen());
        state.setMenuOpen(false);
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_FALSE(state.menuOpen());
    }
}

class FilterMenuTest : public test::WidgetWindow
{
};

TEST_F(FilterMenuTest, CoverWidthsAreClamped)
{
    // The default share is 0.3 of the given width: 200 gives 60, while 10 would give 3 and 10000
    // would give 3000, which the lower and upper limits replace. An explicit share of 0.36 gives
    // 200 * 0.36 = 72.
    EXPECT_DOUBLE_EQ(CoverModeWidth::widthFor(10), core::rpx(100));
    EXPECT_DOUBLE_EQ(CoverModeWidth::widthFor(10000), core::rpx(150));
    EXPECT_DOUBLE_EQ(CoverModeWidth::widthFor(200), 60);
    EXPECT_DOUBLE_EQ(CoverModeWidth::widthFor(200, 0.36, 80, 10), 72);
    EXPECT_DOUBLE_EQ(CoverModeWidth::phoneItemWidth(), CoverModeWidth::widthFor(390 * 0.94 * 0.5));
}

TEST_F(FilterMenuTest, TheMenuReportsThePickAfterItCloses)
{
    // Both handlers push to one array, so the order of the two signals can be read from a single
    // list.
    std::unique_ptr<QQuickItem> menu(makeFromText(
        "WordSelectMenu { property var log: []; items: ['全部', '未掌握', '已掌握']; selectedIndex: 1;"
        " onMenuStateChanged: function(open) { log.push(open ? 'open' : 'closed') }"
        " onChanged: function(i) { log.push('changed ' + i) } }"));
    auto log = [&] { return menu->property("log").toStringList(); };
    click(WidgetWindow::find(menu.get(), QStringLiteral("menuTrigger")));
    // The row is looked up only after the open report has arrived, since the click on it needs an
    // open menu.
    ASSERT_TRUE(test::runUntil([&] { return log() == QStringList{"open"}; }));
    QQuickItem *row = find("menuRow1");
    ASSERT_NE(row, nullptr);
    click(row);
    EXPECT_TRUE(test::runUntil([&] { return log() == QStringList({"open", "closed", "changed 1"}); }))
        << "the label already selected is reported too: " << log().join(',').toStdString();
}

TEST_F(FilterMenuTest, TopOperateBarKeepsTheFilterBoxWithoutItems)
{
    std::unique_ptr<QQuickItem> withItems(makeFromText(
        "TopOperateBar { width: 390; title: '单词数：20'; filterItems: ['全部', '未掌握']; filterIndex: 0 }"));
    std::unique_ptr<QQuickItem> without(makeFromText("TopOperateBar { width: 390; y: 100; title: '单词数：20' }"));
    QQuickItem *boxWith = WidgetWindow::find(withItems.get(), QStringLiteral("operateFilter"));
    QQuickItem *boxWithout = WidgetWindow::find(without.get(), QStringLiteral("operateFilter"));
    // The empty box keeps its place, with the same width and x, although no menu is created inside
    // it.
    EXPECT_DOUBLE_EQ(boxWithout->width(), boxWith->width());
    EXPECT_DOUBLE_EQ(boxWithout->x(), boxWith->x());
    EXPECT_EQ(WidgetWindow::find(without.get(), QStringLiteral("wordSelectMenu")), nullptr);
    EXPECT_NE(WidgetWindow::find(withItems.get(), QStringLiteral("wordSelectMenu")), nullptr);

    // A filter component supplied by the caller decides the width of the box, here 33.
    std::unique_ptr<QQuickItem> own(makeFromText(
        "TopOperateBar { width: 390; y: 200; title: 'x'; filter: Component { Rectangle { width: 33; height: 20 } } }"));
    EXPECT_DOUBLE_EQ(WidgetWindow::find(own.get(), QStringLiteral("operateFilter"))->width(), 33);
}

} // namespace
} // namespace movra::shared
