#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::shared {
namespace {

// A 300 wide row at y 100 with an action of 80 uncovered at its right end,
// and a tap target under it at y 400 that counts its taps.
constexpr const char *kRows = R"(
Item {
    width: 390; height: 844
    property int confirms: 0
    property int actions: 0
    property int otherTaps: 0
    SlidableRow {
        objectName: "row"
        y: 100; width: 300; height: 60
        slideKey: "row-1"
        swipeToConfirm: %1
        actionWidth: 80
        onConfirmed: parent.confirms += 1
        background: Component {
            Rectangle {
                color: "red"
                Rectangle {
                    objectName: "action"
                    anchors.right: parent.right
                    width: 80; height: parent.height
                    TapHandler { onTapped: actionsOwner.actions += 1 }
                }
            }
        }
        Rectangle { objectName: "content"; width: 300; height: 60; color: "white" }
    }
    Rectangle {
        objectName: "other"
        y: 400; width: 300; height: 60
        TapHandler { onTapped: actionsOwner.otherTaps += 1 }
    }
    id: actionsOwner
}
)";

class SlidableRowTest : public test::WidgetWindow
{
protected:
    QQuickItem *makeRows(bool confirm)
    {
        return makeFromText(QString::fromLatin1(kRows).arg(confirm ? "true" : "false").toUtf8());
    }
    // Drags from the row's centre sideways by `distance` (negative: left).
    void drag(qreal distance)
    {
        const QPoint start(150, 130);
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&window, start + QPoint(int(distance * step / 10), 0));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(int(distance), 0));
        test::processPending();
    }
    qreal sliderX() const { return find("content")->parentItem()->x(); }
    bool settledAt(qreal x) const
    {
        return test::runUntil([&] { return qFuzzyCompare(sliderX() + 1, x + 1); });
    }
};

TEST_F(SlidableRowTest, RevealOpensPastHalfTheActionAndSnapsBackShortOfIt)
{
    const struct
    {
        qreal distance;
        bool opens;
    } cases[] = {
        {-200, true},  // held at the action's width
        {-50, true},
        {-30, false},
        {120, false},  // never towards the end edge
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.distance);
        std::unique_ptr<QQuickItem> rows(makeRows(false));
        ASSERT_NE(rows, nullptr);
        QQuickItem *row = find("row");
        drag(c.distance);
        ASSERT_TRUE(settledAt(c.opens ? -80 : 0));
        EXPECT_EQ(row->property("opened").toBool(), c.opens);
        EXPECT_EQ(find("slidableBackground")->isVisible(), c.opens);
    }
}

TEST_F(SlidableRowTest, AnOpenRowRunsItsActionAndClosesOnAPressElsewhere)
{
    std::unique_ptr<QQuickItem> rows(makeRows(false));
    ASSERT_NE(rows, nullptr);
    QQuickItem *row = find("row");
    drag(-200);
    ASSERT_TRUE(settledAt(-80));
    test::saveScreenshot(window, "slidable_row_revealed");

    // The uncovered action takes its tap and the row stays open.
    click("action");
    EXPECT_EQ(rows->property("actions").toInt(), 1);
    EXPECT_TRUE(row->property("opened").toBool());

    // A tap elsewhere closes the row and still reaches what it lands on.
    click("other");
    EXPECT_EQ(rows->property("otherTaps").toInt(), 1);
    ASSERT_TRUE(settledAt(0));
    EXPECT_FALSE(row->property("opened").toBool());

    // Turning sliding off closes an open row and stops new slides.
    drag(-200);
    ASSERT_TRUE(settledAt(-80));
    row->setProperty("slideEnabled", false);
    ASSERT_TRUE(settledAt(0));
    drag(-200);
    test::processPending();
    EXPECT_DOUBLE_EQ(sliderX(), 0);
    EXPECT_FALSE(row->property("opened").toBool());
}

TEST_F(SlidableRowTest, ConfirmFiresPastTheThresholdAndAlwaysSpringsBack)
{
    const struct
    {
        qreal distance;
        int confirms;
    } cases[] = {
        {-200, 1}, // two thirds of the width
        {-140, 1}, // past 0.4 of 300
        {-100, 0},
        {150, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.distance);
        std::unique_ptr<QQuickItem> rows(makeRows(true));
        ASSERT_NE(rows, nullptr);
        drag(c.distance);
        EXPECT_EQ(rows->property("confirms").toInt(), c.confirms);
        ASSERT_TRUE(settledAt(0));
        EXPECT_FALSE(find("row")->property("opened").toBool());
    }
}

} // namespace
} // namespace movra::shared
