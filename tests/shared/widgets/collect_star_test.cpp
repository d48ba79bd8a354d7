#include "shared/widgets/collect_star_item.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

QImage paintedStar(QSize size, bool collected)
{
    QImage image(size.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCollectStar(painter, size, QColor(0xF9, 0x84, 0x3A), collected);
    return image;
}

bool starBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

TEST(CollectStarPainterTest, PixelsOfTheFilledAndOutlinedStar)
{
    // At 60 x 60 the design square is the picture: the top tip is (30, 2.5),
    // the inner corners lie 12.8 from the centre.
    const QImage filled = paintedStar({60, 60}, true);
    const QImage outline = paintedStar({60, 60}, false);
    const QColor orange(0xF9, 0x84, 0x3A);
    EXPECT_EQ(filled.pixelColor(30, 30), orange);
    EXPECT_EQ(filled.pixelColor(30, 5), orange);
    EXPECT_EQ(outline.pixelColor(30, 30).alpha(), 0) << "only the outline when not collected";
    EXPECT_EQ(outline.pixelColor(30, 4), orange) << "the stroke along the top tip";
    // Outside the star both stay empty: the corners and the notch between
    // the two upper arms.
    for (const QImage *image : {&filled, &outline}) {
        EXPECT_EQ(image->pixelColor(2, 2).alpha(), 0);
        EXPECT_EQ(image->pixelColor(57, 57).alpha(), 0);
        EXPECT_EQ(image->pixelColor(42, 8).alpha(), 0);
    }
}

TEST(CollectStarPainterTest, ScalesToItsSizeAndPaintsNothingWhenEmpty)
{
    const QImage wide = paintedStar({120, 60}, true);
    EXPECT_EQ(wide.pixelColor(60, 30).alpha(), 255);
    EXPECT_EQ(wide.pixelColor(60, 5).alpha(), 255);
    EXPECT_EQ(wide.pixelColor(5, 30).alpha(), 0);

    EXPECT_TRUE(starBlank(paintedStar({0, 40}, true)));
    EXPECT_TRUE(starBlank(paintedStar({40, 0}, true)));
}

} // namespace
} // namespace movra::shared
