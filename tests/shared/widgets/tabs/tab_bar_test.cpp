/*
 * Checks when a tab bar stays fixed and when it scrolls, from the measured label widths to the
 * laid-out items. The metrics test computes the width a row of tabs needs, and the ControlledTabs
 * test follows the controller as index and count change. The window tests build CommonTabBar from
 * QML text, then read its properties and find its parts by object names such as tab0.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/tabs/tab_bar_metrics.h"
#include "shared/widgets/tab_controller.h"

#include "core/sizing/text_measure.h"

#include <QFont>

#include <cmath>

namespace movra::shared {
namespace {

TEST(TabBarMetricsTest, WidestLabelOverBothStylesTimesTheTabs)
{
    QFont selected;
    selected.setPixelSize(18);
    selected.setWeight(QFont::Bold);
    QFont unselected;
    unselected.setPixelSize(15);
    const QString label = QStringLiteral("已掌握");
    // Both styles are measured because a tab's label changes style with the selection; taking the
    // larger width keeps the result the same whichever tab is selected.
    const double widest = std::max(core::measureMaxSingleLineTextSize({label}, selected).width(),
                                   core::measureMaxSingleLineTextSize({label}, unselected).width());
    const TabLabelLayout plain{.text = label};
    // The 32 is added for each tab and the 10 once for the whole bar.
    EXPECT_DOUBLE_EQ(requiredTabBarWidth({plain, plain, plain}, selected, unselected, 32, 10, false),
                     (widest + 32) * 3 + 10);
    // Swapping the styles (the selection moving) measures the same.
    EXPECT_DOUBLE_EQ(requiredTabBarWidth({plain, plain}, unselected, selected, 32, 0, false),
                     requiredTabBarWidth({plain, plain}, selected, unselected, 32, 0, false));

    const TabLabelLayout floored{.text = QStringLiteral("A"), .minWidth = 100, .trailingWidth = 8};
    // The label is narrower than its minimum, so the tab takes 100, and the trailing 8 comes on
    // top of that.
    EXPECT_DOUBLE_EQ(requiredTabBarWidth({floored}, selected, unselected, 0, 0, false), 108);

    // Infinity exceeds any available width, so one label that cannot be measured is enough to keep
    // the row from counting as fitting.
    EXPECT_TRUE(std::isinf(requiredTabBarWidth({plain, std::nullopt}, selected, unselected, 32, 0, false)))
        << "a tab without a measure";
    EXPECT_TRUE(std::isinf(
        requiredTabBarWidth({plain, TabLabelLayout{.text = label, .rich = true}}, selected, unselected, 32, 0, false)))
        << "a rich label";
}

TEST(ControlledTabsTest, ClampsTheIndexAndRemakesTheControllerForANewCount)
{
    ControlledTabs tabs;
    // The index comes before there are any tabs. It is clamped once the count is known, so 7
    // becomes 2 with three tabs.
    tabs.setIndex(7);
    tabs.setCount(3);
    ASSERT_NE(tabs.controller(), nullptr);
    EXPECT_EQ(tabs.controller()->index(), 2);
    // A QPointer is used because the controller may be destroyed when the count changes; it then
    // reads as null and the later comparison stays valid.
    QPointer<TabController> first = tabs.controller();

    tabs.setIndex(1);
    EXPECT_EQ(tabs.controller(), first.data()) << "same count, same controller";
    EXPECT_EQ(tabs.controller()->index(), 1);

    tabs.setCount(5);
    EXPECT_NE(tabs.controller(), first.data());
    EXPECT_EQ(tabs.controller()->length(), 5);
    // Index 1 still exists among five tabs, so the new controller takes it over.
    EXPECT_EQ(tabs.controller()->index(), 1);
}

class CommonTabBarTest : public test::WidgetWindow
{
protected:
    // Builds a bar from a JavaScript array literal. The extra text goes last in the object and may
    // add properties or handlers; the caller owns the returned item.
    QQuickItem *makeBar(const QByteArray &tabs, const QByteArray &extra = {})
    {
        return makeFromText("CommonTabBar { width: 360; height: 44; tabs: " + tabs + "; " + extra + " }");
    }
};

TEST_F(CommonTabBarTest, FixedWhileTheLabelsFitAndScrollableWithOneMore)
{
    struct Case
    {
        const char *name;
        QByteArray tabs;
        bool scrollable;
    };
    const std::vector<Case> cases{
        {"five labels that fit", "['全部', '未学', '已学', '生词', '熟词']", false},
        {"one more label overflows", "['全部', '未学', '已学', '生词', '熟词', '很长的标签名字']", true},
        {"a rich label", "['全部', { text: '<b>新</b>', rich: true }]", true},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QQuickItem> bar(makeBar(c.tabs));
        EXPECT_EQ(bar->property("scrollable").toBool(), c.scrollable) << c.name;
        QQuickItem *first = WidgetWindow::find(bar.get(), QStringLiteral("tab0"));
        ASSERT_NE(first, nullptr);
        if (!c.scrollable) {
            // The one fixed case has five tabs, so each should be 72 wide.
            EXPECT_NEAR(first->width() * 5, 360, 0.5) << "a fixed bar fills the width";
        }
    }

    // A bar without tabs can still be built and keeps the height it was given.
    std::unique_ptr<QQuickItem> empty(makeFromText("CommonTabBar { tabs: []; height: 30 }"));
    EXPECT_DOUBLE_EQ(empty->height(), 30);
}

TEST_F(CommonTabBarTest, UnderlineIs20WideCentredOrAsWideAsTheTab)
{
    for (const bool fullWidth : {false, true}) {
        std::unique_ptr<QQuickItem> bar(
            makeBar("['一', '二', '三']", fullWidth ? "fullWidthIndicator: true" : "fullWidthIndicator: false"));
        QQuickItem *tab = WidgetWindow::find(bar.get(), QStringLiteral("tab0"));
        QQuickItem *line = WidgetWindow::find(tab, QStringLiteral("underlineBar"));
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->width(), fullWidth ? tab->width() : 20);
        // Centres are compared, so one check serves both widths: in a tab 120 wide, a line of 20
        // starts at 50 and a full one at 0.
        EXPECT_NEAR(line->x() + line->width() / 2, tab->width() / 2, 0.5);
        EXPECT_NEAR(line->y() + line->height(), tab->height(), 0.5);
    }
}

TEST_F(CommonTabBarTest, AControlledBarShowsTheClampedIndexAndTapsMoveIt)
{
    std::unique_ptr<QQuickItem> bar(makeBar("['一', '二', '三']", "index: 7; property int tapped: -1;"
                                                                 " onTabTapped: function(i) { tapped = i }"));
    EXPECT_EQ(bar->property("currentIndex").toInt(), 2);
    click(WidgetWindow::find(bar.get(), QStringLiteral("tab0")));
    EXPECT_EQ(bar->property("tapped").toInt(), 0);
    // The handler only records the tap and does not write the index back, yet the bar moves by
    // itself.
    EXPECT_EQ(bar->property("currentIndex").toInt(), 0);
}

TEST_F(CommonTabBarTest, AScrollableBarBringsTheSelectedTabIntoView)
{
    std::unique_ptr<QQuickItem> bar(makeBar("['banana', 'cake', 'egg', 'kite', 'orange', 'milk', 'bread', 'juice',"
                                            " 'apple', 'pear']",
                                            "index: 0"));
    ASSERT_TRUE(bar->property("scrollable").toBool());
    QQuickItem *strip = WidgetWindow::find(bar.get(), QStringLiteral("tabStrip"));
    ASSERT_NE(strip, nullptr);
    // The order makes the strip scroll forward to the last tab and then all the way back to the
    // first.
    for (const int index : {5, 9, 0}) {
        bar->setProperty("index", index);
        QCoreApplication::processEvents();
        QQuickItem *tab = WidgetWindow::find(bar.get(), QStringLiteral("tab%1").arg(index));
        ASSERT_NE(tab, nullptr) << index;
        // The tab's x is measured in the scrolled content, so subtracting contentX gives its place
        // in the visible strip.
        const qreal left = tab->x() - strip->property("contentX").toReal();
        EXPECT_GE(left, -0.5) << "tab " << index << " starts inside the strip";
        EXPECT_LE(left + tab->width(), strip->width() + 0.5) << "tab " << index << " ends inside the strip";
    }
}

} // namespace
} // namespace movra::shared
