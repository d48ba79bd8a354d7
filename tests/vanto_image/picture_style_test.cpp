/*
 * Checks composePicture, which fits, clips and tints a QImage as a PictureStyle asks, and the id
 * that carries a PictureRequest as text and back. The drawing tests use plain pictures and probe
 * single pixels where competing styles would differ, mostly in alpha.
 */
#include "vanto_image/src/widgets/picture_style.h"

#include <gtest/gtest.h>

namespace movra::vanto_image {
namespace {

QImage solidPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(PictureStyleTest, CircleWinsOverRadius)
{
    PictureStyle style;
    style.box = QSize(100, 100);
    style.fit = QStringLiteral("cover");
    style.radius = 8;
    const QImage rounded = composePicture(solidPicture(QSize(200, 100), Qt::red), style);
    // The radius stays at 8, so both shapes are set at once and the circle has to win.
    style.circle = true;
    const QImage oval = composePicture(solidPicture(QSize(200, 100), Qt::red), style);

    ASSERT_EQ(oval.size(), QSize(100, 100));
    // (10, 10) lies inside the rounded square but outside the circle.
    EXPECT_EQ(qAlpha(rounded.pixel(10, 10)), 255);
    // The centre is (50, 50), so this pixel is 40 * 1.414, about 57, away from it and past the
    // circle's radius of 50.
    EXPECT_EQ(qAlpha(oval.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(oval.pixelColor(50, 50), QColor(Qt::red));
}

TEST(PictureStyleTest, FitsIntoTheBox)
{
    struct Case
    {
        const char *fit;
        QPoint probe;
        bool painted;
    };
    // A 200x100 picture in a 100x100 box.
    const Case cases[] = {
        {"contain", QPoint(50, 10), false}, {"contain", QPoint(50, 50), true},
        {"cover", QPoint(50, 10), true},    {"fitHeight", QPoint(50, 10), true},
        {"fitWidth", QPoint(50, 10), false}, {"none", QPoint(50, 10), true},
        {"scaleDown", QPoint(50, 10), false}, {"fill", QPoint(1, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fit);
        PictureStyle style;
        style.box = QSize(100, 100);
        style.fit = QString::fromLatin1(c.fit);
        style.radius = 0.01; // composes without a visible clip
        const QImage shown = composePicture(solidPicture(QSize(200, 100), Qt::blue), style);
        // "contain", "fitWidth" and "scaleDown" halve the picture to 100x50, centred on rows 25 to
        // 74, so row 10 stays empty and row 50 is painted. "cover", "fitHeight" and "none" keep it
        // 100 high and cut the sides, which paints row 10.
        EXPECT_EQ(qAlpha(shown.pixel(c.probe)) > 0, c.painted);
    }
}

TEST(PictureStyleTest, TintKeepsTheShapeAndRequestsRoundTrip)
{
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixelColor(1, 1, Qt::black);
    PictureStyle style;
    style.tint = Qt::green;
    const QImage tinted = composePicture(picture, style);
    // The tint replaces the colour but keeps the alpha: opaque black turns green, and the
    // transparent pixel beside it stays transparent.
    EXPECT_EQ(tinted.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(qAlpha(tinted.pixel(0, 0)), 0);

    // The address mixes a space, slashes, a non-ASCII letter and a query, which must come back
    // unchanged.
    PictureRequest request{QStringLiteral("https://cdn.example/a b/图.png?x=1&y=2"), QSize(600, 0), style};
    request.style.circle = true;
    request.style.box = QSize(30, 40);
    const QString id = request.toId();
    EXPECT_FALSE(id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('?')) || id.contains(QLatin1Char('%')));
    const std::optional<PictureRequest> back = PictureRequest::fromId(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->target, request.target);
    EXPECT_EQ(back->decodeSize, QSize(600, 0));
    EXPECT_EQ(back->style.tint, QColor(Qt::green));
    EXPECT_TRUE(back->style.circle);
    EXPECT_EQ(back->style.box, QSize(30, 40));
    // Text that is no valid id gives nullopt rather than a half-filled request.
    EXPECT_FALSE(PictureRequest::fromId(QStringLiteral("not base64 at all!")));
}

} // namespace
} // namespace movra::vanto_image
