/*
 * Checks the QML loading indicators: pulsing dots, a spinner, a loading page and a skeleton that
 * replaces its child with plain shapes. Each test builds its element from text in the fixture's
 * window, then reads properties or grabs the window as an image. Images, layout and bones may
 * settle only after some event handling, so most checks first wait with runUntil. The skeleton
 * tests compare its lists of bones and plates with the child's layout, and sample pixels to see
 * what is really drawn.
 */
#include "core/theme/qml_theme.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QColor>
#include <QImage>

#include <set>

namespace movra::shared {
namespace {

class LoadingIndicatorsTest : public test::WidgetWindow
{
protected:
    // Renders the window's current state on each call. Tests index the image with item
    // coordinates, which matches when the device pixel ratio is 1.
    QImage grab() { return window.grabWindow(); }
};

TEST_F(LoadingIndicatorsTest, DotsPulseOneFifthOfAPeriodApart)
{
    // With running off, the phase stays at the value each case sets.
    QQuickItem *dots = makeFromText("LoadingDots { x: 20; y: 20; running: false }");
    ASSERT_NE(dots, nullptr);
    // The values fit 0.5 + 0.5 * frac(phase - i / 5) for dot i. At phase 0.3, dot 0 has 0.3 and
    // gives 0.65, dot 1 has 0.1 and gives 0.55, and dot 2 has -0.1, which wraps to 0.9 and gives
    // 0.95.
    const struct
    {
        double phase;
        double expected[3];
    } cases[] = {
        {0.0, {0.5, 0.9, 0.8}},
        {0.3, {0.65, 0.55, 0.95}},
        {0.5, {0.75, 0.65, 0.55}},
        {0.99, {0.995, 0.895, 0.795}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.phase);
        dots->setProperty("phase", c.phase);
        for (int i = 0; i < 3; ++i) {
            QQuickItem *dot = find(dots, QStringLiteral("loadingDot%1").arg(i));
            ASSERT_NE(dot, nullptr);
            EXPECT_NEAR(dot->opacity(), c.expected[i], 1e-9) << "dot " << i;
        }
    }
}

TEST_F(LoadingIndicatorsTest, SpinnerIsAWhiteRingUnlessColoured)
{
    QQuickItem *backdrop = makeFromText(R"(
        Rectangle {
            width: 200; height: 100; color: "#000000"
            LoadingSpinner { objectName: "plain"; x: 20; y: 20; size: 40 }
            LoadingSpinner { objectName: "tinted"; x: 120; y: 20; size: 40; color: "#FF0000" }
        })");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(find(backdrop, QStringLiteral("plain"))->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(find(backdrop, QStringLiteral("plain"))->property("strokeWidth").toReal(), 2.0);
    // Some pixel of the ring's box is drawn in the ring's colour.
    const auto hasPixel = [this](QRect box, auto matches) {
        // A fresh grab on each call matters because runUntil repeats the check until the ring
        // appears. QRect's bottom and right are the last pixels inside, so the loops include them:
        // a box at 20 of size 40 ends at 59.
        const QImage shot = grab();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (matches(shot.pixelColor(x, y)))
                    return true;
        return false;
    };
    EXPECT_TRUE(test::runUntil([&] {
        return hasPixel(QRect(20, 20, 40, 40), [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; });
    })) << "no white ring";
    // The limit on green tells the red ring from a white one, which would also pass the check on
    // red.
    EXPECT_TRUE(test::runUntil([&] {
        return hasPixel(QRect(120, 20, 40, 40), [](QColor c) { return c.red() > 200 && c.green() < 60; });
    })) << "no red ring";
}

TEST_F(LoadingIndicatorsTest, PageLoadingShowsTheAnimatedPictureAndAnOptionalMessage)
{
    for (const bool withMessage : {false, true}) {
        SCOPED_TRACE(withMessage);
        QQuickItem *view = makeFromText(withMessage ? "PageLoading { width: 300; height: 400; message: \"努力加载中\" }"
                                                    : "PageLoading { width: 300; height: 400 }");
        ASSERT_NE(view, nullptr);
        QQuickItem *picture = find(view, QStringLiteral("pageLoadingPicture"));
        QQuickItem *message = find(view, QStringLiteral("pageLoadingMessage"));
        // Status 1 is Image.Ready. The frame count and the picture's size are read only after
        // that, since they come from the loaded file.
        ASSERT_TRUE(test::runUntil([&] { return picture->property("status").toInt() == 1; })) << "not loaded";
        EXPECT_GT(picture->property("frameCount").toInt(), 1);
        test::saveScreenshot(window, withMessage ? "page-loading-message" : "page-loading");
        EXPECT_EQ(picture->width(), 220);
        EXPECT_EQ(message->isVisible(), withMessage);
        // Without a message the column is the picture alone, with no gap.
        EXPECT_EQ(picture->parentItem()->height(), withMessage ? 220 + 12 + message->height() : 220);
        // Removed before the next pass, so that the page with a message is not drawn over the one
        // without.
        delete view;
    }
}

TEST_F(LoadingIndicatorsTest, SkeletonDrawsTheChildsShapesAndTakesNoTaps)
{
    QQuickItem *skeleton = makeFromText(R"(
        ContentSkeleton {
            x: 10; y: 10; width: 300; height: 120
            Item {
                id: row
                property int taps: 0
                objectName: "row"
                width: 300; height: 120
                Rectangle { x: 0; y: 0; width: 80; height: 80; radius: 8; color: "red" }
                Text { x: 100; y: 10; text: "apple"; font.pixelSize: 20 }
                Text { x: 100; y: 50; text: "苹果"; font.pixelSize: 16 }
                TapHandler { onTapped: row.taps++ }
            }
        })");
    ASSERT_NE(skeleton, nullptr);
    // The box and the two texts give one bone each; the TapHandler is not an item and gives none.
    ASSERT_TRUE(test::runUntil([&] { return skeleton->property("bones").toList().size() == 3; }));
    const QColor base = core::QmlTheme::of(engine)->gradients().skeletonBaseColor();
    QVariantMap first = skeleton->property("bones").toList().value(0).toMap();
    EXPECT_EQ(first.value("width").toReal(), 80);
    EXPECT_EQ(first.value("radius").toReal(), 8);
    int bones = 0;
    // Counts the items really created for the bones, as the property alone would not show that
    // they exist or have the theme's colour.
    for (QQuickItem *child : skeleton->childItems())
        if (child->objectName() == QStringLiteral("skeletonBone")) {
            EXPECT_EQ(child->property("color").value<QColor>(), base);
            ++bones;
        }
    EXPECT_EQ(bones, 3);
    // The child itself is not drawn: the red box does not show.
    const QImage shot = window.grabWindow();
    // The skeleton starts at 10, so window point (50, 50) is (40, 40) in the child, well inside
    // the 80 by 80 red box.
    EXPECT_NE(shot.pixelColor(50, 50), QColor(Qt::red));

    test::saveScreenshot(window, "content-skeleton");
    // Both points lie within the 300 by 120 row, one over the box and one to its right. Its
    // TapHandler would count a tap that got through.
    click(skeleton, {50, 50});
    click(skeleton, {150, 30});
    EXPECT_EQ(find(skeleton, QStringLiteral("row"))->property("taps").toInt(), 0);
}

TEST_F(LoadingIndicatorsTest, SkeletonKeepsPlainBoxesAsShapesAndBonesFollowWhatIsDrawn)
{
    // Four shapes are drawn here: the card, the round mark and two words. The card is marked
    // skeletonPlain and is expected among the plates, which leaves three bones.
    QQuickItem *skeleton = makeFromText(R"(
        ContentSkeleton {
            width: 300; height: 200
            Item {
                width: 300; height: 200
                DecoratedBox { width: 300; height: 200; radius: 12; color: "white"; skeletonPlain: true
                               shadows: [{ color: "black", offset: Qt.point(0, 2), blur: 10, spread: 0 }] }
                DecoratedBox { x: 10; y: 10; width: 40; height: 40; radius: 20; color: "orange" }
                Row {
                    y: 100
                    Repeater {
                        model: ["a", "bb"]
                        Text { width: 150; height: 40; text: modelData; font.pixelSize: 20
                               horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    }
                }
            }
        })");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return skeleton->property("bones").toList().size() == 3; }));
    // Three bones can exist before the Row has placed its second text. Until then that word is
    // centred near 75; once its cell starts at 150, the word is centred near 225 and its left edge
    // passes 150.
    ASSERT_TRUE(test::runUntil([&] {
        return skeleton->property("bones").toList().value(2).toMap().value("x").toReal() > 150;
    }));
    // The card: a plain white shape of its own outline, not its shadow's.
    const QVariantList plates = skeleton->property("plates").toList();
    ASSERT_EQ(plates.size(), 1);
    const QVariantMap card = plates.front().toMap();
    // The shadow has a blur of 10 and an offset of 2, so a plate measured with it would be larger
    // than 300.
    EXPECT_EQ(card.value("width").toReal(), 300);
    EXPECT_EQ(card.value("radius").toReal(), 12);
    EXPECT_EQ(card.value("color").value<QColor>(), QColor(Qt::white));
    const QVariantList bones = skeleton->property("bones").toList();
    // The round mark keeps its outline and radius.
    const QVariantMap mark = bones.value(0).toMap();
    EXPECT_EQ(mark.value("width").toReal(), 40);
    EXPECT_EQ(mark.value("radius").toReal(), 20);
    // Each word is a bone of its written width, centred in its cell.
    for (int i = 1; i <= 2; ++i) {
        // Bone 0 is the mark, so the words are bones 1 and 2. Their cells are 150 wide, which puts
        // the centres at 75 and 225. A width below 50 shows that the written text was measured,
        // not the cell.
        const QVariantMap word = bones.value(i).toMap();
        const qreal centre = word.value("x").toReal() + word.value("width").toReal() / 2;
        EXPECT_LT(word.value("width").toReal(), 50) << i;
        EXPECT_NEAR(centre, 150 * (i - 1) + 75, 1) << i;
    }
}

TEST_F(LoadingIndicatorsTest, SkeletonHighlightKeepsARoundBoneRound)
{
    // Sweeping is off so that the highlight stays where the test puts it and the grabbed pixels do
    // not depend on time.
    QQuickItem *skeleton = makeFromText(R"(
        ContentSkeleton {
            x: 10; y: 10; width: 200; height: 60
            sweeping: false
            Item {
                width: 200; height: 60
                DecoratedBox { width: 60; height: 60; radius: 30; color: "orange" }
            }
        })");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return skeleton->property("bones").toList().size() == 1; }));
    // The highlight stands over the round mark's middle.
    skeleton->setProperty("sweep", 30.0 / 200);
    // The sweep is a fraction of the skeleton's width: 30 / 200 places the highlight 30 units in,
    // the middle of the 60 wide mark.
    test::processPending();
    const QImage shot = window.grabWindow();
    const auto &gradients = core::QmlTheme::of(engine)->gradients();
    // This point is inside the bone's square but outside its circle: it lies about 40 from the
    // centre at (30, 30), and the radius is 30. A highlight drawn as a square would colour it.
    const QColor corner = shot.pixelColor(10 + 2, 10 + 2);
    EXPECT_NE(corner, gradients.skeletonBaseColor());
    EXPECT_NE(corner, gradients.skeletonHighlightColor());
    EXPECT_EQ(shot.pixelColor(10 + 30, 10 + 30), gradients.skeletonHighlightColor());
}

// The texts of a column inside a child of fixed size change size after the
// skeleton first looked (as when the window's layout mode changes the
// design units): the bones follow, one per text, instead of keeping the
// old places.
TEST_F(LoadingIndicatorsTest, SkeletonBonesFollowAColumnLaidOutAgainInsideAFixedChild)
{
    // The box stays 300 by 160 while its text size changes, so its own size gives no sign of the
    // new layout. The column is centred vertically, so a change of its height moves the first text
    // as well.
    QQuickItem *skeleton = makeFromText(R"(
        ContentSkeleton {
            x: 10; y: 10; width: 300; height: 160
            Item {
                id: box
                objectName: "box"
                property real textSize: 12
                width: 300; height: 160
                Column {
                    objectName: "lines"
                    x: 100; width: 180
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Text { width: parent.width; text: "type"; font.pixelSize: box.textSize }
                    Text { width: parent.width; text: "name"; font.pixelSize: box.textSize * 1.5 }
                    Text { text: "count"; font.pixelSize: box.textSize }
                }
            }
        })");
    ASSERT_NE(skeleton, nullptr);
    QQuickItem *lines = find(skeleton, QStringLiteral("lines"));
    ASSERT_NE(lines, nullptr);
    const auto boneTops = [&] {
        std::vector<qreal> tops;
        for (const QVariant &bone : skeleton->property("bones").toList())
            tops.push_back(bone.toMap().value("y").toReal());
        return tops;
    };
    // Maps each text's top from the column into the skeleton's coordinates, the ones the bones
    // use. Both lists follow the order of the children, so they can be compared entry by entry.
    const auto textTops = [&] {
        std::vector<qreal> tops;
        for (QQuickItem *text : lines->childItems())
            tops.push_back(lines->mapToItem(skeleton, QPointF(0, text->y())).y());
        return tops;
    };
    ASSERT_TRUE(test::runUntil([&] { return lines->height() > 0; }));
    for (const qreal textSize : {24.0, 16.0}) {
        SCOPED_TRACE(textSize);
        // The old tops are kept so that the test can wait for the texts to move. Without that wait
        // the bones could match the old layout and pass at once.
        const std::vector<qreal> before = textTops();
        find(skeleton, QStringLiteral("box"))->setProperty("textSize", textSize);
        ASSERT_TRUE(test::runUntil([&] { return textTops() != before; }));
        EXPECT_TRUE(test::runUntil([&] { return boneTops() == textTops(); }))
            << "bones at " << ::testing::PrintToString(boneTops()) << ", texts at "
            << ::testing::PrintToString(textTops());
        const std::vector<qreal> tops = textTops();
        // Three different tops rule out a match made while the texts still lay on top of each
        // other.
        EXPECT_EQ(std::set<qreal>(tops.begin(), tops.end()).size(), 3u);
    }
}

// The child's row lays out again at a new width: the very first frame
// drawn at that width shows the bones where the row placed its boxes, not
// where they stood before.
TEST_F(LoadingIndicatorsTest, SkeletonDrawsTheNewLayoutOnTheFirstFrameAfterAResize)
{
    // A sweep of -10 holds the highlight far to the left of the skeleton, so bone pixels have
    // exactly the base colour.
    QQuickItem *skeleton = makeFromText(R"(
        ContentSkeleton {
            id: skeleton
            width: 390; height: 60
            sweeping: false
            sweep: -10
            Row {
                spacing: 20
                Rectangle { width: skeleton.width / 4; height: 40 }
                Rectangle { width: skeleton.width / 4; height: 40 }
            }
        })");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return skeleton->property("bones").toList().size() == 2; }));
    const QColor base = core::QmlTheme::of(engine)->gradients().skeletonBaseColor();
    for (const qreal width : {200.0, 380.0, 300.0, 120.0}) {
        SCOPED_TRACE(width);
        // The grab must follow directly. Handling events in between could let the bones catch up
        // and hide a late first frame.
        skeleton->setWidth(width);
        const QImage shot = grab();
        // At width 200 a box is 50 wide: the samples are 25 and 95, the gap is tested at 60, and
        // 130 lies past the row's end at 120. Each width divides evenly by 4.
        const int box = int(width / 4);
        // Inside each box, and in the gap between them.
        for (const int x : {box / 2, box + 20 + box / 2})
            EXPECT_EQ(shot.pixelColor(x, 20), base) << "no bone at " << x;
        EXPECT_NE(shot.pixelColor(box + 10, 20), base) << "a bone in the gap";
        // Bones left from the step before would show here: at width 390 the second one ran from
        // 117.5 to 215 and would cover 130.
        EXPECT_NE(shot.pixelColor(2 * box + 30, 20), base) << "a bone past the row";
    }
}

} // namespace
} // namespace movra::shared
