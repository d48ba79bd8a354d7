/*
 * Paints the shared controls straight into transparent off-screen images and checks single pixels,
 * so no window or item is involved. The tests start from blankPicture, call one paint function
 * through a QPainter and then read alpha or colour at points picked from the geometry. Where a
 * test goes on to read the same picture, an inner block ends the painter first, so the drawing is
 * finished before the pixels are read. Probe points keep a pixel or more away from edges, because
 * antialiasing leaves partial alpha there.
 */
#include "shared/widgets/box_decoration_item.h"
#include "shared/widgets/gradient_text_item.h"
#include "shared/widgets/ink_ripple_item.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

// The fill is needed because a QImage built from a size alone holds uninitialised memory, and the
// tests take alpha 0 to mean that nothing was painted.
QImage blankPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(InkRipplePainterTest, GrowsFromItsOriginInsideTheRoundedBox)
{
    const struct
    {
        // Pixel (22, 20) lies about 2 px from the origin (20, 20), while (98, 38) lies about 80 px
        // away. A progress of 0.3 must therefore cover the first and not yet the second.
        qreal progress;
        bool nearOrigin, farCorner;
    } cases[] = {{0, false, false}, {0.3, true, false}, {1, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.progress);
        QImage image = blankPicture({100, 40});
        {
            QPainter painter(&image);
            paintInkRipple(painter, image.size(), c.progress, {20, 20}, Qt::black, 0);
        }
        EXPECT_EQ(image.pixelColor(22, 20).alpha() == 255, c.nearOrigin);
        EXPECT_EQ(image.pixelColor(98, 38).alpha() == 255, c.farCorner);
    }
    // The rounded corners stay clear.
    QImage rounded = blankPicture({100, 40});
    {
        QPainter painter(&rounded);
        paintInkRipple(painter, rounded.size(), 1, {50, 20}, Qt::black, 20);
    }
    // With radius 20 the corner arc is centred on (20, 20). Pixel (1, 1) is about 26 px from there
    // and must stay clear, while (50, 1) lies on the straight part of the top edge.
    EXPECT_EQ(rounded.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(rounded.pixelColor(50, 1).alpha(), 255);
}

TEST(BoxShadowPainterTest, AShadowFallsOutsideTheBoxByItsOffsetAndBlur)
{
    // The bottom bar's shadow: black at 5 %, 2 up, blur 8.
    BoxDecorationStyle d;
    d.color = Qt::white;
    d.shadows = {{QColor(0, 0, 0, 0x0D), {0, -2}, 8, 0}};
    const qreal extent = boxShadowExtent(d.shadows);
    // The extent must hold the offset and the blur together, here 2 + 8 = 10, since the picture
    // and the box are laid out with it as the margin.
    EXPECT_GE(extent, 2 + 8);
    QImage image = blankPicture(QSize(200, 60 + 2 * int(extent)));
    {
        QPainter painter(&image);
        paintBoxDecoration(painter, QRectF(extent, extent, 200 - 2 * extent, 60), d);
    }
    const int top = int(extent);
    EXPECT_GT(image.pixelColor(100, top - 2).alpha(), 0) << "just above the box";
    // Both probes sit 2 px from an edge of the 60 px high box, so the difference in alpha comes
    // from the upward offset.
    EXPECT_GT(image.pixelColor(100, top - 2).alpha(), image.pixelColor(100, top + 60 + 2).alpha())
        << "more above than below";
    EXPECT_EQ(image.pixelColor(100, 0).alpha(), 0) << "nothing beyond the extent";
    EXPECT_EQ(image.pixelColor(100, top + 30), QColor(Qt::white));
}

// Shadows are blurred once per box and shadow: a repeat paints the same
// pixels, and a box with another colour or offset gets its own shadow.
TEST(BoxShadowPainterTest, RepeatedShadowsMatchAndOtherShadowsAreTheirOwn)
{
    // The box covers x 20 to 100 and y 20 to 80 of the picture, which leaves 20 px on each side
    // for the shadow.
    const auto painted = [](QColor colour, QPointF offset) {
        BoxDecorationStyle d;
        d.color = Qt::white;
        d.shadows = {{colour, offset, 8, 0}};
        QImage image = blankPicture({120, 100});
        QPainter painter(&image);
        paintBoxDecoration(painter, QRectF(20, 20, 80, 60), d);
        return image;
    };
    const QImage first = painted(QColor(255, 0, 0, 128), {0, 4});
    EXPECT_EQ(painted(QColor(255, 0, 0, 128), {0, 4}), first);
    // Each later case differs from the red shadow below in one value, the colour or the offset. A
    // stored shadow looked up without that value would show up here as the wrong colour or side.
    const struct
    {
        const char *name;
        QColor colour;
        QPointF offset;
        bool blue, below;
    } cases[] = {{"red below", QColor(255, 0, 0, 128), {0, 4}, false, true},
                 {"blue below", QColor(0, 0, 255, 128), {0, 4}, true, true},
                 {"red above", QColor(255, 0, 0, 128), {0, -4}, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = painted(c.colour, c.offset);
        // Column 60 is the middle of the box. Row 84 is just below its bottom edge at 80 and row
        // 16 just above its top edge at 20.
        const QColor under = image.pixelColor(60, 84);
        const QColor over = image.pixelColor(60, 16);
        EXPECT_EQ(under.alpha() > over.alpha(), c.below);
        const QColor shadow = c.below ? under : over;
        EXPECT_EQ(shadow.blue() > shadow.red(), c.blue);
    }
}

TEST(BoxShadowPainterTest, CornersTakeTheirOwnRadius)
{
    BoxDecorationStyle d;
    d.color = Qt::black;
    // Only the top radii are set. The bottom corners keep the default and must be filled right up
    // to (1, 58) and (98, 58).
    d.topLeftRadius = 20;
    d.topRightRadius = 20;
    QImage image = blankPicture({100, 60});
    {
        QPainter painter(&image);
        paintBoxDecoration(painter, QRectF(0, 0, 100, 60), d);
    }
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(98, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1, 58).alpha(), 255);
    EXPECT_EQ(image.pixelColor(98, 58).alpha(), 255);
}

// A gradient text runs from the first colour to the last over the text's own
// width, also when the text is centred in a wider box.
TEST(GradientTextPainterTest, TheGradientSpansTheTextItself)
{
    core::AppLinearGradient gradient;
    gradient.colors = {QColor(0, 200, 0), QColor(200, 0, 0)};
    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter}) {
        SCOPED_TRACE(int(alignment));
        QImage image = blankPicture({600, 60});
        {
            QPainter painter(&image);
            paintGradientText(painter, QRectF(0, 0, 600, 60), QStringLiteral("MMMMMMMM"), font, gradient, alignment);
        }
        // Columns are scanned from left to right, so the first hit is the text's left edge and the
        // last hit its right edge. Only full alpha counts, which leaves out antialiased rims.
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).alpha() == 255) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        ASSERT_GE(first, 0) << "the text is painted";
        // Returns the last opaque pixel met in the columns x0 to x1, both included. With no such
        // pixel the colour stays invalid.
        const auto strongest = [&](int x0, int x1) {
            QColor found;
            for (int x = x0; x <= x1; ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (image.pixelColor(x, y).alpha() == 255)
                        found = image.pixelColor(x, y);
            return found;
        };
        const int span = last - first;
        const QColor left = strongest(first, first + span / 10);
        const QColor right = strongest(last - span / 10, last);
        // Within the first tenth of the text, green has dropped to 180 at the lowest and red has
        // risen to 20 at most, so 160 and 40 leave some room. A gradient over the whole box would
        // fail when centred: text starting at x = 160 of 600 would already have a red of about 53.
        EXPECT_GT(left.green(), 160);
        EXPECT_LT(left.red(), 40);
        EXPECT_GT(right.red(), 160);
        EXPECT_LT(right.green(), 40);
        if (alignment == Qt::AlignHCenter) {
            EXPECT_NEAR((first + last) / 2.0, 300, 4) << "centred";
        }
    }
}

} // namespace
} // namespace movra::shared
