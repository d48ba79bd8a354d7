/*
 * Pins down the look, layout and press behaviour of the capsule button, the ink feedback and a set
 * of picture buttons. Looks are checked at two levels: decorationOf() reads the style that a
 * button gives its decoration item, and the CapsuleDecorationTest cases paint such a style into an
 * image and read pixels, with no window. Layout tests map inner items into the button's own
 * coordinates. Where the pressed state matters, press and release are sent apart so that it can be
 * seen between them.
 */
#include "shared/widgets/box_decoration_item.h"
#include "tests/shared/widgets/widget_window.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace movra::shared {
namespace {

class CapsuleButtonTest : public test::WidgetWindow
{
protected:
    // Reports a missing decoration item and then returns a default style, so that the caller's
    // checks go on without a null pointer. ASSERT is not possible here, as the function returns a
    // value.
    BoxDecorationStyle decorationOf(QQuickItem *button)
    {
        auto *picture = qobject_cast<BoxDecorationItem *>(find(button, QStringLiteral("decoration")));
        EXPECT_NE(picture, nullptr);
        return picture ? picture->decoration() : BoxDecorationStyle();
    }
};

TEST_F(CapsuleButtonTest, VariantDefaultsAndGivenValues)
{
    // A valid colour that is fully transparent. QColor() would be invalid and not equal to it.
    const QColor none(Qt::transparent);
    // The fill column is what the style holds, not what is painted: a gradient button with a red
    // background keeps both, and painting leaves the red out. The border width is 1 even where the
    // border is transparent. In the last case a plain button gets a gradient and still keeps its
    // own dark label instead of the gradient variant's white.
    const struct
    {
        const char *props;
        bool gradient;
        QColor fill;
        QColor border;
        double borderWidth;
        QColor label;
    } cases[] = {
        {"variant: \"custom\"", false, none, none, 1, QColor(0x26, 0x26, 0x26)},
        {"variant: \"gradient\"", true, none, none, 1, QColor(Qt::white)},
        {"variant: \"outlined\"", false, QColor(Qt::white), QColor(0xFF, 0x83, 0x18), 1, QColor(0xFF, 0x84, 0x1A)},
        {"variant: \"plain\"", false, QColor(0xF1, 0xF1, 0xF1), none, 1, QColor(0x11, 0x11, 0x11)},
        // Given values win; a gradient still paints no fill colour.
        {"variant: \"gradient\"; backgroundColor: \"red\"", true, QColor(Qt::red), none, 1, QColor(Qt::white)},
        {"variant: \"outlined\"; borderColor: \"#E0E2E4\"; borderWidth: 0.5; textColor: \"#999999\"", false,
         QColor(Qt::white), QColor(0xE0, 0xE2, 0xE4), 0.5, QColor(0x99, 0x99, 0x99)},
        {"variant: \"plain\"; gradient: Theme.gradients.orangeGradientA", true, QColor(0xF1, 0xF1, 0xF1), none, 1,
         QColor(0x11, 0x11, 0x11)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.props);
        // Imports must come before the object and end their line. Only the last case needs this
        // one, for Theme.gradients.
        QQuickItem *button = makeFromText(QByteArray("import Movra.Core.Theme\nCapsuleButton { text: \"确认\"; ")
                                          + c.props + " }");
        ASSERT_NE(button, nullptr);
        const BoxDecorationStyle d = decorationOf(button);
        EXPECT_EQ(!d.gradientColors.isEmpty(), c.gradient);
        // Holds for both sources of a gradient: the variant's own and the theme's orangeGradientA
        // have the same end colours.
        if (c.gradient) {
            EXPECT_EQ(d.gradientColors.front(), QColor(0xFF, 0x99, 0x35));
            EXPECT_EQ(d.gradientColors.back(), QColor(0xFF, 0x70, 0x00));
        }
        EXPECT_EQ(d.color, c.fill);
        EXPECT_EQ(d.borderColor, c.border);
        EXPECT_DOUBLE_EQ(d.borderWidth, c.borderWidth);
        EXPECT_EQ(find(button, QStringLiteral("capsuleLabel"))->property("color").value<QColor>(), c.label);
        delete button;
    }
}

TEST(CapsuleDecorationTest, AGradientPaintsNoFillColour)
{
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    BoxDecorationStyle d;
    d.color = Qt::red;
    d.gradientColors = {QColor(0xFF, 0x99, 0x35), QColor(0xFF, 0x70, 0x00)};
    {
        // In a block of its own, so that the painter is destroyed and has finished before the
        // pixels are read.
        QPainter painter(&image);
        paintBoxDecoration(painter, QRectF(0, 0, 100, 40), d);
    }
    // Green tells the gradient from the fill: it runs from 153 on the left to 112 on the right,
    // with (153 + 112) / 2 = 132 in the middle, while the red fill has 0. The tolerance of 2
    // allows for rounding and for pixels being sampled at their centres.
    const auto greenAt = [&](int x) { return image.pixelColor(x, 20).green(); };
    EXPECT_NEAR(greenAt(0), 0x99, 2);
    EXPECT_NEAR(greenAt(50), (0x99 + 0x70) / 2, 2);
    EXPECT_NEAR(greenAt(99), 0x70, 2);
    EXPECT_EQ(image.pixelColor(50, 20).red(), 0xFF);
    // Blue falls from 53 to 0 and is about 26 here, well under the limit of 64.
    EXPECT_EQ(image.pixelColor(50, 20).blue() < 0x40, true);
}

TEST(CapsuleDecorationTest, ABorderOfHalfAPixelLiesInsideTheEdge)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // No fill is set, so what gets painted can only be the border.
    BoxDecorationStyle d;
    d.borderColor = QColor(0xE0, 0xE2, 0xE4);
    d.borderWidth = 0.5;
    {
        QPainter painter(&image);
        paintBoxDecoration(painter, QRectF(0, 0, 40, 20), d);
    }
    // Half a pixel of the edge pixels is covered, the inside is empty.
    EXPECT_GT(image.pixelColor(20, 0).alpha(), 48);
    EXPECT_LT(image.pixelColor(20, 0).alpha(), 208);
    EXPECT_EQ(image.pixelColor(20, 10).alpha(), 0);
}

TEST_F(CapsuleButtonTest, VerticalInsetsOnlyWithoutAGivenHeight)
{
    // rpx 15 is 7.5 logical pixels; rpx 30 is 15.
    const struct
    {
        const char *props;
        double vertical;
    } cases[] = {
        {"", 7.5},
        {"height: 40", 0},
        {"height: 40; verticalInset: 4", 4},
        {"verticalInset: 2", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.props);
        QQuickItem *button = makeFromText(QByteArray("CapsuleButton { text: \"提交\"; ") + c.props + " }");
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(button->property("effectiveVerticalInset").toDouble(), c.vertical);
        EXPECT_DOUBLE_EQ(button->property("horizontalInset").toDouble(), 15);
        QQuickItem *content = find(button, QStringLiteral("capsuleContent"));
        // The content is centred whichever of the two sets the height.
        EXPECT_NEAR(content->mapToItem(button, QPointF(0, 0)).y(),
                    (button->height() - content->height()) / 2, 0.01);
        // Here the height follows from the content: 7.5 above and 7.5 below add 15.
        if (QByteArray(c.props).isEmpty()) {
            EXPECT_DOUBLE_EQ(button->height(), content->height() + 15);
        }
        delete button;
    }
}

TEST_F(CapsuleButtonTest, FeedbackPrecedenceAndTaps)
{
    // With both settings given, ink wins over opacity; with neither there is no feedback. The tap
    // has to count exactly once in all four cases.
    const struct
    {
        const char *props;
        const char *feedback;
    } cases[] = {
        {"", "none"},
        {"pressedOpacity: 0.9", "opacity"},
        {"pressedOpacity: 0.9; inkFeedback: true", "ink"},
        {"inkFeedback: true", "ink"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.props);
        QQuickItem *button = makeFromText(QByteArray("CapsuleButton { property int taps: 0; x: 40; y: 100; "
                                                     "width: 200; height: 40; text: \"确认\"; onTap: taps++; ")
                                          + c.props + " }");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("feedback").toString(), QLatin1String(c.feedback));
        click(button);
        EXPECT_EQ(button->property("taps").toInt(), 1);
        delete button;
    }
}

TEST_F(CapsuleButtonTest, PressedOpacityDimsWhilePressed)
{
    QQuickItem *button = makeFromText(R"(
        CapsuleButton { x: 40; y: 100; width: 200; height: 40; text: "确认"; pressedOpacity: 0.9 })");
    ASSERT_NE(button, nullptr);
    // The dimming is looked for on the button's first child, the part that holds its face, and not
    // on the button item itself.
    QQuickItem *face = button->childItems().front();
    const QPoint centre = button->mapToScene(QPointF(100, 20)).toPoint();
    // Sent apart from the release, because a whole click would be over before the opacity could be
    // read.
    QTest::mousePress(&window, Qt::LeftButton, {}, centre);
    test::processPending();
    EXPECT_DOUBLE_EQ(face->opacity(), 0.9);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);
    test::processPending();
    EXPECT_DOUBLE_EQ(face->opacity(), 1);
}

TEST_F(CapsuleButtonTest, IconAndTrailingSitBesideTheLabel)
{
    QQuickItem *button = makeFromText(R"(
        CapsuleButton {
            text: "开始"
            icon: StudyIcon { objectName: "lead"; glyph: "edit"; width: 16; height: 16 }
            trailing: Rectangle { objectName: "tail"; width: 8; height: 8 }
            trailingGap: 6
        })");
    ASSERT_NE(button, nullptr);
    QQuickItem *lead = find(button, QStringLiteral("lead"));
    QQuickItem *tail = find(button, QStringLiteral("tail"));
    QQuickItem *label = find(button, QStringLiteral("capsuleLabel"));
    ASSERT_TRUE(lead && tail && label);
    // Mapped into the button because the three parts may sit at different depths, where their own
    // x values could not be compared.
    const double leadRight = lead->mapToItem(button, QPointF(lead->width(), 0)).x();
    const double labelLeft = label->mapToItem(button, QPointF(0, 0)).x();
    const double labelRight = label->mapToItem(button, QPointF(label->width(), 0)).x();
    const double tailLeft = tail->mapToItem(button, QPointF(0, 0)).x();
    EXPECT_DOUBLE_EQ(labelLeft - leadRight, 5) << "rpx 10 after the icon";
    EXPECT_DOUBLE_EQ(tailLeft - labelRight, 6);
    EXPECT_DOUBLE_EQ(lead->mapToItem(button, QPointF(0, 0)).x(), 15) << "rpx 30 inset";
    // From left to right: inset, icon, gap, label, trailing gap, trailing item, inset. Without the
    // label this makes 65.
    EXPECT_DOUBLE_EQ(button->width(), 15 + 16 + 5 + label->width() + 6 + 8 + 15);
}

TEST_F(CapsuleButtonTest, InkTapFeedbackHighlightsOnItsSideOfTheChild)
{
    for (const char *position : {"background", "foreground"}) {
        SCOPED_TRACE(position);
        QQuickItem *feedback = makeFromText(QByteArray("InkTapFeedback { property int taps: 0; x: 20; y: 20; "
                                                       "color: \"#FFEEE6\"; highlightColor: \"#33000000\"; "
                                                       "borderRadius: 6; onTap: taps++; position: \"")
                                            + position + "\"; Rectangle { objectName: \"child\"; width: 80; height: 40 } }");
        ASSERT_NE(feedback, nullptr);
        // Compared as text through QByteArray, since position is a plain char pointer.
        const bool background = position == QByteArray("background");
        QQuickItem *ink = find(feedback, QString::fromLatin1(background ? "inkBackground" : "inkForeground"));
        QQuickItem *child = find(feedback, QStringLiteral("child"));
        ASSERT_TRUE(ink && child);
        EXPECT_TRUE(ink->isVisible());
        // Stacking: the background ink under the child, the foreground ink over it.
        const QList<QQuickItem *> layers = feedback->childItems();
        // Finds the direct child of the feedback item that is, or contains, the given item.
        // Siblings of equal z are drawn in this order, later ones on top, so only positions in
        // this one list can be compared. A result of -1 means that the item is not below the
        // feedback item.
        const auto indexOf = [&](QQuickItem *item) {
            for (int i = 0; i < layers.size(); ++i)
                if (layers[i] == item || layers[i]->isAncestorOf(item))
                    return i;
            return -1;
        };
        // The background ink needs the lower index and the foreground ink the higher one, so the
        // comparison has to equal the flag.
        EXPECT_EQ(indexOf(ink) < indexOf(child), background);
        QQuickItem *highlight = ink->childItems().front();
        // The middle of the 80 by 40 child: the press lands on the child and still has to reach
        // the feedback around it.
        const QPoint at = feedback->mapToScene(QPointF(40, 20)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        test::processPending();
        EXPECT_TRUE(highlight->isVisible());
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        test::processPending();
        EXPECT_FALSE(highlight->isVisible());
        EXPECT_EQ(feedback->property("taps").toInt(), 1);
        delete feedback;
    }
}

TEST_F(CapsuleButtonTest, SingleAssetButtonsShowTheirPictureAtTheirSize)
{
    // The phone layout: rpx N and calcWidth N are N / 2.
    const struct
    {
        const char *view;
        const char *asset;
        double size;
    } cases[] = {
        {"DialogCloseButton", "assets/image/word-book/dictation/cancel.png", 24},
        {"PopupCloseButton", "assets/image/common/cancel-1.png", 24},
        {"PanelCloseButton", "assets/image/common/close-1.png", 25},
        {"StoreCloseButton", "assets/image/common/close-5.png", 50},
        {"ChapterMenuButton", "assets/image/common/menu.png", 50},
        {"UndoIconButton", "assets/image/sentence-reading/bottom-control/undo.png", 55},
        {"NextSentenceButton", "assets/image/sentence-reading/next.png", 40},
        {"PreviousSentenceButton", "assets/image/sentence-reading/pre.png", 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        QQuickItem *button = makeFromText(QByteArray(c.view) + " { property int taps: 0; x: 30; y: 30; onTap: taps++ }");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("asset").toString(), QLatin1String(c.asset));
        EXPECT_DOUBLE_EQ(button->width(), c.size);
        EXPECT_DOUBLE_EQ(button->height(), c.size);
        EXPECT_TRUE(test::runUntil([&] {
            // The picture may not exist on the first tries, hence the null check. Status 1 is
            // Image.Ready, which a wrong asset path would never reach.
            QQuickItem *picture = find(button, QStringLiteral("vantoPicture"));
            return picture && picture->property("status").toInt() == 1;
        })) << "the picture loads";
        // Right by the corner, where a tap area smaller than the button would miss the click.
        click(button, {1, 1});
        EXPECT_EQ(button->property("taps").toInt(), 1) << "the whole area takes taps";
        delete button;
    }
}

} // namespace
} // namespace movra::shared
