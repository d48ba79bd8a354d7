// The study, plan and exercise views in a window: taps go to the card whose
// shape holds them, the plan figures read 0 where data is missing, and the
// exercise entries pass their ids.

#include "tests/features/wordbook/home/cards_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include <QQmlProperty>

namespace movra::features::wordbook {
namespace {

// Builds the home views from QML text, sends real mouse events to the window and reads the result
// back from item properties. Three fixtures split the work: study cards, plan figures and exercise
// entries, each on the shared card window that switches layouts by size. The QML callbacks write
// into a property of the root item, so a test learns which card was hit without any C++ signal.
// Items are found by object name, which is why loops that build the same view again delete the
// earlier one first.
class StudyCardViews : public WordbookCardsWindow
{
protected:
    // Each callback appends its own token, so a tap that reached two cards would leave two tokens
    // in hit. The landscape canvas is at most 744 wide and so at most 744 / 3.875 = 192 high,
    // which keeps the row at y 200 clear of it.
    QQuickItem *makeSection()
    {
        return makeCards(R"(
            Item {
                width: 744; height: 300
                property string hit: ""
                WordbookStudySectionLandscape {
                    objectName: "section"
                    width: parent.width
                    courseStudyAction: function() { parent.hit += "course;" }
                    wordBooksAction: function() { parent.hit += "wordbook;" }
                    exportAction: function() { parent.hit += "export;" }
                }
                WordbookWordBookRow {
                    objectName: "row"
                    y: 200
                    width: parent.width
                    wordBooksAction: function() { parent.hit += "phoneWordbook;" }
                    exportAction: function() { parent.hit += "phoneExport;" }
                }
            })");
    }
    // Clicks the canvas `name` at a point given in canvas units.
    void clickCanvas(const char *name, QPointF point)
    {
        QQuickItem *canvas = find(name);
        // A failed assertion here returns from this helper only; the calling test goes on and then
        // compares hit.
        ASSERT_NE(canvas, nullptr);
        // The landscape canvas is measured in 744 units across and the phone one in 347, so the
        // same case points hold at whatever width the canvas is laid out. A phone canvas 694 wide
        // gives a scale of 2, and the point (250, 37) lands at (500, 74).
        const double scale = canvas->width() / (QString::fromLatin1(name) == QLatin1String("studyCanvas") ? 744 : 347);
        clickAt(canvas->mapToScene(point * scale));
    }
};

TEST_F(StudyCardViews, ATapReachesTheCardWhoseShapeHoldsItAndFallsThroughElsewhere)
{
    QQuickItem *root = makeSection();
    ASSERT_NE(root, nullptr);
    // An empty expected string means that no card may react. The points sit where bounding boxes
    // overlap or where a box reaches beyond the drawn shape, so a hit test on boxes alone would
    // give a different token or one too many.
    const struct
    {
        const char *canvas;
        QPointF point;
        const char *expected;
    } cases[] = {
        {"studyCanvas", {100, 100}, "course;"},
        {"studyCanvas", {400, 130}, "export;"},   // over the course card's box
        {"studyCanvas", {385, 130}, ""},          // the strip between two cards
        {"studyCanvas", {412, 50}, "wordbook;"},  // over the course card's box
        {"studyCanvas", {690, 10}, "wordbook;"},  // the art above the step
        {"phoneStudyCanvas", {171.5, 20}, "phoneWordbook;"}, // inside the export card's box
        {"phoneStudyCanvas", {176, 37}, ""},
        {"phoneStudyCanvas", {250, 37}, "phoneExport;"},
    };
    for (const auto &c : cases) {
        // Cleared before each tap, because the callbacks append and an earlier token would spoil
        // the comparison.
        root->setProperty("hit", QString());
        clickCanvas(c.canvas, c.point);
        EXPECT_EQ(root->property("hit").toString(), QString::fromLatin1(c.expected))
            << c.canvas << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(StudyCardViews, ThePressTintShowsOnlyOnThePressedCard)
{
    QQuickItem *root = makeSection();
    ASSERT_NE(root, nullptr);
    QQuickItem *canvas = find("studyCanvas");
    ASSERT_NE(canvas, nullptr);
    // The same point as the export case above: it also lies over the course card's box, so a press
    // taken by box would tint the wrong card.
    const QPointF at = canvas->mapToScene(QPointF(400, 130) * (canvas->width() / 744));
    // Press and release are sent apart, since the pressed state exists only between them.
    QTest::mousePress(&window, Qt::LeftButton, {}, at.toPoint());
    test::processPending();
    QQuickItem *course = find("studyCard_course");
    QQuickItem *exportCard = find("studyCard_export");
    ASSERT_TRUE(course && exportCard);
    EXPECT_TRUE(exportCard->property("pressed").toBool());
    EXPECT_FALSE(course->property("pressed").toBool());
    test::saveScreenshot(window, "study-cards-export-pressed");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at.toPoint());
    test::processPending();
    EXPECT_FALSE(exportCard->property("pressed").toBool());
    // The full press and release counts as one tap, so the token appears exactly once.
    EXPECT_EQ(root->property("hit").toString(), "export;");
}

TEST_F(StudyCardViews, WithoutActionsTheCardsTakeNoTaps)
{
    // The tap handler lies on the parent, below the cards, and counts what they let through.
    QQuickItem *root = makeCards(R"(
        Item {
            width: 744; height: 300
            property int taps: 0
            TapHandler { onTapped: parent.taps += 1 }
            WordbookStudySectionLandscape { width: parent.width }
        })");
    ASSERT_NE(root, nullptr);
    QQuickItem *canvas = find("studyCanvas");
    ASSERT_NE(canvas, nullptr);
    // A press and a separate release leave room to check that the course card is not pressed in
    // between.
    QTest::mousePress(&window, Qt::LeftButton, {}, canvas->mapToScene(QPointF(50, 50)).toPoint());
    test::processPending();
    EXPECT_FALSE(find("studyCard_course")->property("pressed").toBool());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, canvas->mapToScene(QPointF(50, 50)).toPoint());
    test::processPending();
    // The press went through to what lies below.
    EXPECT_EQ(root->property("taps").toInt(), 1);
}

// The three widths lie below, at and above the 744 units of the design, so both shrinking and
// growing are covered.
TEST_F(StudyCardViews, PositionsScaleWithTheCanvasWidth)
{
    for (const int width : {320, 744, 1100}) {
        QQuickItem *root = makeCards(QByteArray("Item { width: ") + QByteArray::number(width) +
                                     " ; height: 600; WordbookStudySectionLandscape { width: parent.width } }");
        ASSERT_NE(root, nullptr);
        QQuickItem *canvas = find("studyCanvas");
        QQuickItem *exportCard = find("studyCard_export");
        ASSERT_TRUE(canvas && exportCard);
        // With a canvas 320 wide the scale is about 0.43, which puts the export card's left edge
        // near 163.4 and the canvas height near 82.6.
        const double scale = canvas->width() / 744;
        EXPECT_NEAR(canvas->height(), canvas->width() / 3.875, 0.01) << width;
        // In canvas units the card starts at 379.811 and is 364.188 wide, so it ends at 743.999,
        // the canvas's right edge.
        EXPECT_NEAR(exportCard->x(), 379.811 * scale, 0.01) << width;
        EXPECT_NEAR(exportCard->width(), 364.188 * scale, 0.01) << width;
        // The canvas may be narrower than the section but must not stick out of it.
        EXPECT_LE(canvas->width(), width + 0.01);
        // Without this the next round's lookup of studyCanvas could find the old item.
        delete root;
    }
}

class PlanCardViews : public WordbookCardsWindow
{
protected:
    // Joins the two text items of one figure, such as 3/20. When either item is missing the result
    // is empty, which matches no expected figure and so fails the comparison.
    QString lineOf(QQuickItem *card)
    {
        QQuickItem *value = find(card, QStringLiteral("planValue"));
        QQuickItem *total = find(card, QStringLiteral("planTotal"));
        return value && total ? value->property("text").toString() + total->property("text").toString() : QString();
    }
};

TEST_F(PlanCardViews, MissingBeansAndFieldsShowZero)
{
    // The strings are JavaScript pasted into the QML text. A whole bean may be null, a field may
    // be absent or a field may be null; each of these reads as 0, while the fields that are
    // present keep their value, as in 0/8 and 4/0.
    const struct
    {
        const char *learning;
        const char *review;
        const char *newWords;
        const char *reviewed;
    } cases[] = {
        {"({ todayStudyNum: 3, todayAllNum: 20 })", "null", "3/20", "0/0"},
        {"null", "null", "0/0", "0/0"},
        {"({ todayAllNum: 8 })", "({ reviewedSize: 4 })", "0/8", "4/0"},
        {"({ todayStudyNum: null, todayAllNum: 2 })", "({ reviewedSize: 5, totalSize: 12 })", "0/2", "5/12"},
    };
    // Both views run the same four cases, so the phone and the landscape card cannot drift apart
    // in how they treat missing data.
    for (const char *view : {"WordbookPlanView", "WordbookPlanCardLandscape"}) {
        for (const auto &c : cases) {
            QQuickItem *card = makeCards(QByteArray(view) + " { width: 600; learning: " + c.learning +
                                         "; review: " + c.review + " }");
            ASSERT_NE(card, nullptr);
            QQuickItem *newWords = find(card, QStringLiteral("planNewWords"));
            QQuickItem *review = find(card, QStringLiteral("planReview"));
            ASSERT_TRUE(newWords && review);
            EXPECT_EQ(lineOf(newWords), QString::fromLatin1(c.newWords)) << view << " " << c.learning;
            EXPECT_EQ(lineOf(review), QString::fromLatin1(c.reviewed)) << view << " " << c.review;
            EXPECT_EQ(find(newWords, QStringLiteral("planLabel"))->property("text").toString(), "需学新词");
            EXPECT_EQ(find(review, QStringLiteral("planLabel"))->property("text").toString(), "需复习词");
            EXPECT_EQ(find(newWords, QStringLiteral("planTagText"))->property("text").toString(), "NEW");
            EXPECT_EQ(find(review, QStringLiteral("planTagText"))->property("text").toString(), "已完成");
            delete card;
        }
    }
}

TEST_F(PlanCardViews, LargeNumbersShrinkToTheCardOnOneLine)
{
    QQuickItem *card = makeCards(R"(
        WordbookPlanView {
            width: 390
            learning: ({ todayStudyNum: 1234567, todayAllNum: 98765432 })
            review: ({ reviewedSize: 5, totalSize: 9 })
        })");
    ASSERT_NE(card, nullptr);
    for (const char *name : {"planNewWords", "planReview"}) {
        QQuickItem *numCard = find(card, QString::fromLatin1(name));
        QQuickItem *line = find(numCard, QStringLiteral("planNumberLine"));
        QQuickItem *value = find(numCard, QStringLiteral("planValue"));
        ASSERT_TRUE(line && value);
        // Mapping the rectangle into the card applies the line's scale, which gives the drawn
        // width; the line's own width would still be the unshrunk one.
        const QRectF shown = line->mapRectToItem(numCard, QRectF(0, 0, line->width(), line->height()));
        // Half a pixel is allowed on either side for rounding.
        EXPECT_GE(shown.left(), -0.5) << name;
        EXPECT_LE(shown.right(), numCard->width() + 0.5) << name;
        EXPECT_EQ(value->property("lineCount").toInt(), 1) << name;
    }
    // Shrinking is decided for each card: the long figure is scaled down, while 5/9 beside it
    // stays at full size.
    EXPECT_LT(find(find(card, QStringLiteral("planNewWords")), QStringLiteral("planNumberLine"))->scale(), 1.0);
    EXPECT_DOUBLE_EQ(find(find(card, QStringLiteral("planReview")), QStringLiteral("planNumberLine"))->scale(), 1.0);
}

TEST_F(PlanCardViews, ATapOpensThePlanOnlyWithAnAction)
{
    QQuickItem *root = makeCards(R"(
        Column {
            width: 390
            property int opened: 0
            WordbookPlanView { objectName: "withAction"; width: parent.width; openAction: function() { parent.opened += 1 } }
            WordbookPlanView { objectName: "skeleton"; width: parent.width }
        })");
    ASSERT_NE(root, nullptr);
    // Both views are clicked, yet the counter must stop at 1, since the second has no openAction
    // to call.
    click("withAction");
    click("skeleton");
    EXPECT_EQ(root->property("opened").toInt(), 1);
}

class ExerciseViews : public WordbookCardsWindow
{
};

TEST_F(ExerciseViews, EntriesPassTheirIdsWithTheirOwnIcons)
{
    QQuickItem *root = makeCards(R"(
        Column {
            width: 390
            property var opened: []
            WordbookExerciseSection { width: parent.width; openExercise: function(id) { parent.opened = parent.opened.concat([id]) } }
        })");
    ASSERT_NE(root, nullptr);
    // The entries stand in the order they are shown, and id and icon number are not always equal:
    // id 10 uses 2.png and id 5 uses 10.png. Deriving the icon from the id would break these two.
    const struct
    {
        int id;
        const char *label;
        const char *icon;
    } entries[] = {{7, "随身听", "7.png"},     {1, "报听写", "1.png"},     {9, "消消乐", "9.png"},
                   {10, "中英互译", "2.png"}, {5, "单词拼写", "10.png"}, {13, "朗读测评", "13.png"}};
    QQuickItem *row = find("exercisePhoneRow");
    ASSERT_NE(row, nullptr);
    // Starts below zero so that a first tile at x 0 still passes the strictly rising check.
    double lastX = -1;
    for (const auto &entry : entries) {
        QQuickItem *tile = find(QStringLiteral("exerciseTile%1").arg(entry.id).toLatin1().constData());
        ASSERT_NE(tile, nullptr) << entry.id;
        EXPECT_EQ(find(tile, QStringLiteral("exerciseLabel"))->property("text").toString(), QString::fromUtf8(entry.label));
        EXPECT_EQ(find(tile, QStringLiteral("exerciseIcon"))->property("asset").toString(),
                  QStringLiteral("assets/image/word-book/exercise/") + QString::fromLatin1(entry.icon));
        // Positions are taken within the row's content, so they do not depend on how far the row
        // is scrolled.
        const double x = tile->mapToItem(row->property("contentItem").value<QQuickItem *>(), QPointF()).x();
        EXPECT_GT(x, lastX) << entry.id;
        lastX = x;
        EXPECT_GE(tile->width(), 54);
    }
    // The six tiles do not fit the phone's width: the row scrolls, none wraps.
    EXPECT_GT(row->property("contentWidth").toDouble(), row->width());

    click("exerciseTile9");
    click("exerciseTile10");
    // The ids arrive in tap order; tile 10 must report its id and not the 2 of its icon.
    EXPECT_EQ(root->property("opened").toList(), QVariantList({9, 10}));
}

TEST_F(ExerciseViews, TabletPortraitSpreadsTheRowFromEdgeToEdge)
{
    // The window is resized before the section is made, so it is built in the tablet portrait
    // layout.
    resizeTo(QSize(800, 1280));
    QQuickItem *section = makeCards("WordbookExerciseSection { width: 700 }");
    ASSERT_NE(section, nullptr);
    QQuickItem *first = find("exerciseTile7");
    QQuickItem *last = find("exerciseTile13");
    ASSERT_TRUE(first && last);
    EXPECT_NEAR(first->mapToItem(section, QPointF()).x(), 0, 0.5);
    // The last tile is measured at its right edge, by mapping its own width, while the first is
    // measured at its left.
    EXPECT_NEAR(last->mapToItem(section, QPointF(last->width(), 0)).x(), 700, 0.5);
}

TEST_F(ExerciseViews, TheGridCutsTheListIntoRowsOfThree)
{
    resizeTo(QSize(1280, 720));
    QQuickItem *root = makeCards(R"(
        Item {
            width: 408; height: 400
            property var opened: []
            WordbookExerciseGrid { objectName: "grid"; width: parent.width; openExercise: function(id) { parent.opened = parent.opened.concat([id]) } }
        })");
    ASSERT_NE(root, nullptr);
    // The same order as in the phone row, cut after the third entry.
    const int rows[2][3] = {{7, 1, 9}, {10, 5, 13}};
    double rowY[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            QQuickItem *tile = find(QStringLiteral("gridTile%1").arg(rows[r][c]).toLatin1().constData());
            ASSERT_NE(tile, nullptr) << rows[r][c];
            const QPointF at = tile->mapToItem(tile->parentItem()->parentItem(), QPointF());
            // Columns are thirds of the grid's width: 408 wide, they start at 0, 136 and 272.
            EXPECT_NEAR(at.x(), c * tile->parentItem()->parentItem()->width() / 3, 0.5) << rows[r][c];
            // Each column overwrites the value, so the comparison below uses the last tile of each
            // row.
            rowY[r] = tile->mapToScene(QPointF()).y();
        }
    }
    EXPECT_GT(rowY[1], rowY[0]);
    // Tile 10 opens the second row, so this also shows that a tile below the first row reports its
    // own id.
    click("gridTile10");
    EXPECT_EQ(root->property("opened").toList(), QVariantList({10}));
}

} // namespace
} // namespace movra::features::wordbook
