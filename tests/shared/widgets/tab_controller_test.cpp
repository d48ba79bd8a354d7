/*
 * Checks that a tab choice reaches the page's callback while a sync moves the index silently, and
 * that a replaced controller outlives the current event turn.
 */
#include "shared/widgets/tab_controller.h"

#include "tests/support/test_support.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

TEST(TabControllerTest, ATapAnimatesAndTellsThePageASyncJumpsSilently)
{
    QObject page;
    std::vector<int> heard;
    // The start index 9 is clamped to 3, the last of four tabs.
    TabController *tabs = replaceTabController(4, nullptr, &page, 9, [&](int index) { heard.push_back(index); });
    EXPECT_EQ(tabs->parent(), &page);
    EXPECT_EQ(tabs->length(), 4);
    EXPECT_EQ(tabs->index(), 3);
    QSignalSpy views(tabs, &TabController::indexChanged);

    tabs->select(1);
    tabs->select(1); // the current tab again
    tabs->select(-5);
    // Three calls give two changes: the repeated 1 is dropped and -5 is clamped to 0.
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(views.count(), 2);
    EXPECT_TRUE(tabs->animated());

    syncTabIndex(*tabs, 7);
    EXPECT_EQ(tabs->index(), 3);
    EXPECT_FALSE(tabs->animated());
    // The sync from 0 to 3 still emits the signal, so views can follow although the callback stays
    // quiet.
    EXPECT_EQ(views.count(), 3);
    syncTabIndex(*tabs, 3);
    EXPECT_EQ(views.count(), 3);
    EXPECT_EQ(heard, (std::vector<int>{1, 0})) << "a sync is not the pupil's choice";

    // QML writes the index as a tap.
    tabs->setProperty("index", 2);
    EXPECT_EQ(heard.back(), 2);
}

TEST(TabControllerTest, ReplacingLetsTheOldOneGoOnlyAfterTheCurrentTurn)
{
    QObject page;
    QPointer<TabController> old = replaceTabController(3, nullptr, &page, 2);
    TabController *next = replaceTabController(1, old, &page, 2);
    EXPECT_EQ(next->index(), 0); // one tab: always the first
    EXPECT_TRUE(old) << "the views of this frame may still read it";
    // Running the pending events carries out the deferred deletion, which turns the QPointer null.
    test::processPending();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(page.findChildren<TabController *>().size(), 1);
}

} // namespace
} // namespace movra::shared
