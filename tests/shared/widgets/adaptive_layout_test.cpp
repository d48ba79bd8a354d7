/*
 * Builds the adaptive QML items from text in a test window and switches their mode to see what
 * fades, moves, survives or is rebuilt. The transition tests read the fade state directly after a
 * mode change, the slot tests follow live items from one arrangement to another, and the grid
 * tests measure cells in grid coordinates. Items can appear or vanish only after pending events
 * have run, so several lookups wait before they search again.
 */
#include "shared/widgets/accessibility_hints.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::shared {
namespace {

class AdaptiveLayoutTest : public test::WidgetWindow
{
protected:
    void TearDown() override
    {
        // Reduced motion is process-wide; left on, it would stop the fades that other tests
        // expect.
        AccessibilityHints::instance().setReduceMotion(false);
        WidgetWindow::TearDown();
    }
};

// Modes: 0 phone, 1 tablet portrait, 2 tablet landscape.
TEST_F(AdaptiveLayoutTest, OnlyTurnsBetweenTheTabletModesFade)
{
    const struct
    {
        int from, to;
        bool fades;
    } cases[] = {
        {1, 2, true}, {2, 1, true}, {0, 1, false}, {1, 0, false}, {0, 2, false}, {2, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The item is created in the starting mode, so the change below is the first one it sees.
        QQuickItem *view = makeFromText(QStringLiteral("AdaptiveOrientationTransition { width: 100; height: 100; "
                                                       "mode: %1; Rectangle { anchors.fill: parent } }")
                                            .arg(c.from)
                                            .toUtf8());
        ASSERT_NE(view, nullptr);
        QQuickItem *scope = find(view, QStringLiteral("adaptiveTransitionScope"));
        EXPECT_DOUBLE_EQ(scope->opacity(), 1);
        view->setProperty("mode", c.to);
        EXPECT_EQ(view->property("fading").toBool(), c.fades);
        // Read straight after the change: a fade starts at 0.8, and any other switch stays at full
        // opacity.
        EXPECT_DOUBLE_EQ(scope->opacity(), c.fades ? 0.8 : 1.0);
        // The fade ends fully visible.
        EXPECT_TRUE(test::runUntil([&] { return !view->property("fading").toBool(); }));
        EXPECT_DOUBLE_EQ(scope->opacity(), 1);
        // Each row gets a new view, so no state of an earlier switch carries over.
        delete view;
    }
}

TEST_F(AdaptiveLayoutTest, TheFadeFollowsAnEaseOutCubicFrom08)
{
    QQuickItem *view = makeFromText("AdaptiveOrientationTransition { mode: 1 }");
    ASSERT_NE(view, nullptr);
    const struct
    {
        double progress, opacity;
    } cases[] = {{0, 0.8}, {0.5, 0.8 + 0.2 * 0.875}, {1, 1}};
    // Ease-out cubic is 1 - (1 - t)^3. Halfway that is 1 - 0.125 = 0.875, so the opacity is 0.8 +
    // 0.2 * 0.875 = 0.975.
    for (const auto &c : cases) {
        view->setProperty("progress", c.progress);
        EXPECT_NEAR(view->property("fadeOpacity").toDouble(), c.opacity, 1e-9);
    }
    EXPECT_EQ(find(view, QStringLiteral("adaptiveTransitionScope"))->property("adaptiveTransitionScope").toBool(),
              true);
}

TEST_F(AdaptiveLayoutTest, NestedTransitionsAndReducedMotionDoNotFade)
{
    QQuickItem *outer = makeFromText(R"(
        AdaptiveOrientationTransition {
            mode: 1
            AdaptiveOrientationTransition { objectName: "inner"; mode: 1 }
        })");
    ASSERT_NE(outer, nullptr);
    // An inner transition leaves the fade to the one around it. Opacities multiply down the item
    // tree, so two fades at once would start at 0.8 * 0.8 = 0.64.
    QQuickItem *inner = find(outer, QStringLiteral("inner"));
    inner->setProperty("mode", 2);
    EXPECT_FALSE(inner->property("fading").toBool());
    outer->setProperty("mode", 2);
    EXPECT_TRUE(outer->property("fading").toBool());

    // Switched on while the outer fade is still running, which must jump to its end instead of
    // playing on.
    AccessibilityHints::instance().setReduceMotion(true);
    EXPECT_FALSE(outer->property("fading").toBool()) << "settles at once";
    EXPECT_DOUBLE_EQ(outer->property("fadeOpacity").toDouble(), 1);
    // A turn between the tablet modes, which would fade without the hint.
    outer->setProperty("mode", 1);
    EXPECT_FALSE(outer->property("fading").toBool());
}

TEST_F(AdaptiveLayoutTest, StructuralPicksTheStructureOfTheMode)
{
    // No landscape structure is given, so mode 2 has to find another one.
    QQuickItem *view = makeFromText(R"(
        AdaptiveStructural {
            width: 200; height: 200
            layoutMode: 0
            phone: Item { objectName: "phone" }
            portrait: Item { objectName: "portrait" }
        })");
    ASSERT_NE(view, nullptr);
    // Asks for the item on each call, because a mode change can replace it.
    const auto shown = [&] { return view->property("item").value<QQuickItem *>()->objectName(); };
    EXPECT_EQ(shown(), QStringLiteral("phone"));
    view->setProperty("layoutMode", 1);
    EXPECT_EQ(shown(), QStringLiteral("portrait"));
    view->setProperty("layoutMode", 2);
    EXPECT_EQ(shown(), QStringLiteral("portrait")) << "landscape falls back to portrait";
    // The turn from 1 to 2 fades even though the structure stays the same.
    EXPECT_TRUE(view->property("transition").value<QQuickItem *>()->property("fading").toBool());
}

TEST_F(AdaptiveLayoutTest, SlotsKeepTheirPartsAcrossArrangements)
{
    // slots maps a key to a component, and the AdaptiveSlot with that key hosts the part. The row
    // puts the list first and uses other sizes, so parts must be matched by key and not by
    // position.
    QQuickItem *view = makeFromText(R"(
        AdaptiveLayoutSlots {
            id: slotsView
            width: 400; height: 300
            layoutMode: 0
            property Component playerPart: Item { property int plays: 0; implicitHeight: 100 }
            property Component listPart: Item { property string typed; implicitHeight: 50 }
            slots: ({ player: playerPart, list: listPart })
            layout: layoutMode === 0 ? column : row
            property Component column: Column {
                objectName: "column"
                AdaptiveSlot { objectName: "phonePlayer"; key: "player"; width: 400; height: 100 }
                AdaptiveSlot { objectName: "phoneList"; key: "list"; width: 400; height: 50 }
            }
            property Component row: Row {
                objectName: "row"
                AdaptiveSlot { objectName: "padList"; key: "list"; width: 150; height: 300 }
                AdaptiveSlot { objectName: "padPlayer"; key: "player"; width: 250; height: 300 }
            }
        })");
    ASSERT_NE(view, nullptr);
    QQuickItem *phonePlayer = find(view, QStringLiteral("phonePlayer"));
    ASSERT_NE(phonePlayer, nullptr);
    ASSERT_EQ(phonePlayer->childItems().size(), 1);
    // A QPointer turns null when its item is destroyed, which tells a moved part from a rebuilt
    // one.
    QPointer<QQuickItem> player = phonePlayer->childItems().front();
    QPointer<QQuickItem> list = find(view, QStringLiteral("phoneList"))->childItems().front();
    // This state lives in the items alone; a part created anew would be back at 0 plays and an
    // empty text.
    player->setProperty("plays", 3);
    list->setProperty("typed", QStringLiteral("apple"));

    view->setProperty("layoutMode", 1);
    // The old arrangement must be gone before the lookups below.
    test::processPending();
    QQuickItem *padPlayer = find(view, QStringLiteral("padPlayer"));
    ASSERT_NE(padPlayer, nullptr);
    EXPECT_EQ(find(view, QStringLiteral("column")), nullptr);
    ASSERT_FALSE(player.isNull());
    EXPECT_EQ(player->parentItem(), padPlayer) << "the same part, moved";
    EXPECT_EQ(player->property("plays").toInt(), 3);
    // The part takes the size of its new slot, 250 wide instead of 400.
    EXPECT_DOUBLE_EQ(player->width(), 250);
    EXPECT_EQ(list->parentItem(), find(view, QStringLiteral("padList")));
    EXPECT_EQ(list->property("typed").toString(), QStringLiteral("apple"));

    view->setProperty("layoutMode", 0);
    test::processPending();
    // The phone slots are looked up again, because the earlier pointers belong to the arrangement
    // that was removed.
    EXPECT_EQ(player->parentItem(), find(view, QStringLiteral("phonePlayer")));
    EXPECT_EQ(player->property("plays").toInt(), 3);
}

TEST_F(AdaptiveLayoutTest, ASlotThatLeavesAndComesBackStartsAfresh)
{
    // The host slot stays in the layout all the time; only the entry for its key comes and goes.
    QQuickItem *view = makeFromText(R"(
        AdaptiveLayoutSlots {
            width: 200; height: 100
            property bool withNote: true
            property Component notePart: Item { property int edits: 0 }
            slots: withNote ? { note: notePart } : {}
            layout: Item { AdaptiveSlot { objectName: "noteHost"; key: "note"; anchors.fill: parent } }
        })");
    ASSERT_NE(view, nullptr);
    QQuickItem *host = find(view, QStringLiteral("noteHost"));
    QPointer<QQuickItem> first = host->childItems().front();
    first->setProperty("edits", 2);
    // Losing its entry destroys the part, unlike a change of layout, which moves it.
    view->setProperty("withNote", false);
    test::processPending();
    EXPECT_TRUE(test::runUntil([&] { return first.isNull(); }));
    EXPECT_TRUE(host->childItems().isEmpty());
    view->setProperty("withNote", true);
    test::processPending();
    ASSERT_EQ(host->childItems().size(), 1);
    // The new part starts at 0; the 2 edits went with the old one.
    EXPECT_EQ(host->childItems().front()->property("edits").toInt(), 0);
}

TEST_F(AdaptiveLayoutTest, GridColumnsFollowTheModeAndOneColumnIsAList)
{
    // Of the 424 of width, 24 is side padding, which leaves 400 for the cells. No landscape aspect
    // ratio is set.
    QQuickItem *grid = makeFromText(R"(
        AdaptiveGrid {
            width: 424; height: 600
            layoutMode: 0
            phoneColumns: 1; portraitColumns: 2; landscapeColumns: 4
            portraitAspectRatio: 2
            mainAxisSpacing: 10; crossAxisSpacing: 8
            itemCount: 5
            delegate: Rectangle { required property int index; objectName: "cell" + index; implicitHeight: 30 }
        })");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return find(grid, QStringLiteral("cell1")) != nullptr; }));
    // A list: full width, gaps of 10 between items and none before the first.
    QQuickItem *first = find(grid, QStringLiteral("cell0"));
    QQuickItem *second = find(grid, QStringLiteral("cell1"));
    EXPECT_DOUBLE_EQ(first->width(), 400);
    EXPECT_DOUBLE_EQ(first->height(), 30);
    // The item height of 30 plus the gap of 10.
    EXPECT_DOUBLE_EQ(second->mapToItem(grid, QPointF()).y() - first->mapToItem(grid, QPointF()).y(), 40);
    EXPECT_DOUBLE_EQ(first->mapToItem(grid, QPointF()).y(), 12);
    EXPECT_NE(find(grid, QStringLiteral("adaptiveList")), nullptr);

    grid->setProperty("layoutMode", 1);
    // Both conditions matter: the list must be gone and the grid filled. The cells are then looked
    // up again, since the earlier pointers may refer to deleted list items.
    ASSERT_TRUE(test::runUntil([&] { return find(grid, QStringLiteral("adaptiveList")) == nullptr
                                            && find(grid, QStringLiteral("cell2")) != nullptr; }));
    first = find(grid, QStringLiteral("cell0"));
    second = find(grid, QStringLiteral("cell1"));
    QQuickItem *third = find(grid, QStringLiteral("cell2"));
    // Two columns share 400 less one gap of 8, which gives 196 each. The aspect ratio of 2 makes
    // them 98 high, so the steps are 196 + 8 = 204 across and 98 + 10 = 108 down.
    EXPECT_DOUBLE_EQ(first->width(), 196);
    EXPECT_DOUBLE_EQ(first->height(), 98);
    EXPECT_DOUBLE_EQ(second->mapToItem(grid, QPointF()).x() - first->mapToItem(grid, QPointF()).x(), 204);
    EXPECT_DOUBLE_EQ(third->mapToItem(grid, QPointF()).y() - first->mapToItem(grid, QPointF()).y(), 108);

    grid->setProperty("layoutMode", 2);
    test::processPending();
    EXPECT_EQ(grid->property("columns").toInt(), 4);
    EXPECT_DOUBLE_EQ(grid->property("aspectRatio").toDouble(), 2) << "landscape falls back to portrait";
    // A fixed extent overrides the ratio. Four columns are (400 - 3 * 8) / 4 = 94 wide, so the
    // ratio of 2 would have given 47.
    grid->setProperty("mainAxisExtent", 44);
    EXPECT_DOUBLE_EQ(grid->property("cellHeight").toDouble(), 44);
}

TEST_F(AdaptiveLayoutTest, AGridKeepsItsColumnsWhenTheirWidthsDoNotAddUpExactly)
{
    // (300 - 0.96) / 2 + 0.96 times two falls just short of 300.96.
    QQuickItem *grid = makeFromText(R"(
        AdaptiveGrid {
            width: 324; height: 600
            layoutMode: 1
            portraitColumns: 2
            crossAxisSpacing: 0.96
            itemCount: 2
            delegate: Rectangle { required property int index; objectName: "cell" + index }
        })");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return find(grid, QStringLiteral("cell1")) != nullptr; }));
    const QPointF first = find(grid, QStringLiteral("cell0"))->mapToItem(grid, QPointF());
    const QPointF second = find(grid, QStringLiteral("cell1"))->mapToItem(grid, QPointF());
    // If the tiny shortfall counted as missing room, the second cell would wrap and sit lower than
    // the first.
    EXPECT_DOUBLE_EQ(second.y(), first.y()) << "one row of two";
    // 324 less 24 of padding is 300; a cell is 149.52 wide, and the gap of 0.96 makes the step
    // 150.48.
    EXPECT_NEAR(second.x() - first.x(), 150.48, 1e-9);
}

} // namespace
} // namespace movra::shared
