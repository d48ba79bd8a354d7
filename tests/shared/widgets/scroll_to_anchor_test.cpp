/*
 * Checks where scrollToAnchor leaves contentY: for rows that exist at once, for rows a ListView
 * has yet to build, and for an item outside a window. The fixture builds either kind of list in a
 * test window, and the tests mostly poll contentY, since the final position may come after the
 * call has returned. The last test also reaches the function from QML through ScrollAnchor.
 */
#include "shared/widgets/scroll_to_anchor.h"

#include "tests/shared/widgets/widget_window.h"
#include "tests/support/quick_scene.h"

namespace movra::shared {
namespace {

class ScrollToAnchorTest : public test::WidgetWindow
{
protected:
    // 30 rows of 100 in a window 844 high: the scroll range is [0, 2156].
    QQuickItem *list(bool lazy)
    {
        // A ListView creates delegates only around its visible part, while the Repeater creates
        // all 30 rows up front. That difference is what `lazy` selects; the content is 3000 high
        // in both.
        return makeFromText(lazy ? R"(
            ListView {
                width: 390; height: 844
                model: 30
                delegate: Rectangle { objectName: "row" + index; width: 390; height: 100 }
            })"
                                 : R"(
            Flickable {
                width: 390; height: 844
                contentHeight: rows.height
                Column {
                    id: rows
                    Repeater {
                        model: 30
                        Rectangle { objectName: "row" + index; width: 390; height: 100 }
                    }
                }
            })");
    }
    static bool scrollsTo(QQuickItem *flickable, qreal contentY)
    {
        // qFuzzyCompare does not work against 0, which row0 expects, so both sides are shifted by
        // 1.
        return test::runUntil([&] { return qFuzzyCompare(flickable->property("contentY").toReal() + 1, contentY + 1); });
    }
    static bool built(QQuickItem *flickable, const char *name)
    {
        return test::WidgetWindow::find(flickable, QString::fromLatin1(name)) != nullptr;
    }
};

TEST_F(ScrollToAnchorTest, TheKeyedItemGoesToTheTopBelowTheGapWithinTheRange)
{
    QQuickItem *flickable = list(false);
    ASSERT_NE(flickable, nullptr);
    // The target is the row's top minus the gap, held in the range: row5 gives 500 - 40 = 460,
    // row0 gives -50 and so 0, row29 gives 2860 and so 2156.
    const struct
    {
        const char *key;
        qreal gap;
        qreal contentY;
    } cases[] = {{"row5", 40, 460}, {"row0", 50, 0}, {"row29", 40, 2156}, {"row12", 0, 1200}};
    for (const auto &c : cases) {
        scrollToAnchor(flickable, [] { return true; }, QString::fromLatin1(c.key), c.gap);
        EXPECT_TRUE(scrollsTo(flickable, c.contentY)) << c.key << ": " << flickable->property("contentY").toReal();
    }
    // A key that names nothing ends at the end of the range.
    scrollToAnchor(flickable, [] { return true; }, QStringLiteral("nothing"), 40);
    EXPECT_TRUE(scrollsTo(flickable, 2156));
}

TEST_F(ScrollToAnchorTest, ARowNotBuiltYetIsFoundAfterTheJumpToTheEnd)
{
    QQuickItem *flickable = list(true);
    ASSERT_NE(flickable, nullptr);
    // If the row were there from the start, the jump to the end would go untested.
    ASSERT_FALSE(built(flickable, "row22"));
    // row22 starts at 2200, so a gap of 200 puts contentY at 2000.
    scrollToAnchor(flickable, [] { return true; }, QStringLiteral("row22"), 200);
    EXPECT_TRUE(scrollsTo(flickable, 2000)) << flickable->property("contentY").toReal();

    // Gone by the next frame: it stays at the end.
    QQuickItem *other = list(true);
    bool mounted = true;
    scrollToAnchor(other, [&] { return mounted; }, QStringLiteral("row22"), 200);
    // Read right after the call: the jump to the end happens inside it, and only the move to row22
    // is left for later.
    EXPECT_DOUBLE_EQ(other->property("contentY").toReal(), 2156);
    mounted = false;
    EXPECT_TRUE(test::waitForFrame(window));
    test::processPending();
    EXPECT_DOUBLE_EQ(other->property("contentY").toReal(), 2156);
}

TEST_F(ScrollToAnchorTest, NothingMovesWithoutAWindowAndQmlCallsIt)
{
    QQmlComponent component(&engine);
    // The item is created straight from the engine and never enters the test window. In a window,
    // the rectangle at 300 would be within reach, as the range ends at 400 - 100 = 300.
    component.setData("import QtQuick\nFlickable { width: 100; height: 100; contentHeight: 400;"
                      " Rectangle { objectName: \"far\"; y: 300; width: 10; height: 10 } }",
                      QUrl());
    std::unique_ptr<QObject> detached(component.create());
    ASSERT_TRUE(detached);
    scrollToAnchor(qobject_cast<QQuickItem *>(detached.get()), [] { return true; }, QStringLiteral("far"), 0);
    EXPECT_DOUBLE_EQ(detached->property("contentY").toReal(), 0);

    QQuickItem *flickable = list(false);
    QQuickItem *caller = makeFromText(R"(
        Item {
            property Item target
            function reveal(key) { ScrollAnchor.scrollToAnchor(target, key, 40) }
        })");
    ASSERT_NE(caller, nullptr);
    caller->setProperty("target", QVariant::fromValue(flickable));
    // Untyped parameters of a QML function are QVariants, so the key has to be passed as one.
    QMetaObject::invokeMethod(caller, "reveal", Q_ARG(QVariant, QStringLiteral("row5")));
    EXPECT_TRUE(scrollsTo(flickable, 460));
}

} // namespace
} // namespace movra::shared
