/*
 * Covers the two steps that bring a picture to the screen: decoding a file into a format for
 * drawing, and keeping decoded pictures in a cache limited by bytes. The cache tests pass in a
 * decoder that counts its runs, so a hit shows as a count that does not rise. The decoder tests
 * write real image files to a temporary directory, read them back at several sizes and compare the
 * pixels with the picture they were made from.
 */
#include "vanto_image/src/cache/asset_picture_cache.h"
#include "vanto_image/src/cache/picture_decoder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace movra::vanto_image {
namespace {

// Decodes a plain picture of `side` pixels and counts the decodes per id and size.
struct CountingAssetDecoder
{
    // The requested size goes only into the count's key. The picture's real size comes from side,
    // so a test can set how many bytes a picture takes.
    QImage operator()(const QString &id, QSize size)
    {
        // Only the width is part of the key, and an unset QSize has width -1, which is why the
        // tests ask for -1 for the original size.
        ++decodes[id + QLatin1Char('@') + QString::number(size.width())];
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    }
    int of(const QString &id, int width) const
    {
        const auto it = decodes.find(id + QLatin1Char('@') + QString::number(width));
        return it == decodes.end() ? 0 : it->second;
    }
    int side = 10;
    std::map<QString, int> decodes;
};

QImage assetPictureOf(AssetPictureCache &cache, CountingAssetDecoder &decoder, const QString &id, QSize size)
{
    // The cache runs this callback when it has no kept picture, so the decoder's count is the
    // number of misses.
    return cache.picture(id, size, [&] { return decoder(id, size); });
}

TEST(AssetPictureCacheTest, APictureIsDecodedOncePerIdAndRequestedSize)
{
    AssetPictureCache cache;
    CountingAssetDecoder decoder;
    const QString bg = QStringLiteral("bg");
    const QImage first = assetPictureOf(cache, decoder, bg, QSize());
    const QImage again = assetPictureOf(cache, decoder, bg, QSize());
    EXPECT_EQ(decoder.of(bg, -1), 1);
    EXPECT_EQ(again.cacheKey(), first.cacheKey()); // the kept picture itself, not a copy

    // Another requested size (or another id) is a picture of its own; the first stays kept.
    assetPictureOf(cache, decoder, bg, QSize(400, 0));
    assetPictureOf(cache, decoder, bg, QSize(400, 0));
    assetPictureOf(cache, decoder, QStringLiteral("logo"), QSize());
    EXPECT_EQ(decoder.of(bg, 400), 1);
    EXPECT_EQ(decoder.of(QStringLiteral("logo"), -1), 1);
    // Asked again after other pictures were added, to show that they did not replace it.
    assetPictureOf(cache, decoder, bg, QSize());
    EXPECT_EQ(decoder.of(bg, -1), 1);
    EXPECT_EQ(cache.count(), 3);
    // Each picture is 10 by 10 at 4 bytes a pixel, so 400 bytes, and the three add up to 1200.
    EXPECT_EQ(cache.bytes(), 3 * first.sizeInBytes());
}

TEST(AssetPictureCacheTest, TheByteBoundDropsTheLeastRecentlyUsedAndNothingFailedIsKept)
{
    CountingAssetDecoder decoder;
    // Measures one picture, 400 bytes, under an id that is not used again, so the counts checked
    // below are not disturbed. The cache then has room for exactly two.
    const qint64 one = decoder(QStringLiteral("probe"), QSize()).sizeInBytes();
    AssetPictureCache cache(2 * one);
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("b"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize()); // a is now the most recent
    assetPictureOf(cache, decoder, QStringLiteral("c"), QSize()); // b goes
    EXPECT_EQ(cache.bytes(), 2 * one);
    // a is still kept and is used again, which leaves c as the oldest. Decoding b a second time
    // then pushes out c, so a and b remain.
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("b"), QSize());
    EXPECT_EQ(decoder.of(QStringLiteral("a"), -1), 1);
    EXPECT_EQ(decoder.of(QStringLiteral("b"), -1), 2);

    // A picture over the bound is served but not kept, and evicts nothing.
    decoder.side = 20;
    // 20 by 20 pixels take 1600 bytes against a bound of 800. The second request decodes again,
    // and a and b are still the two kept pictures.
    EXPECT_FALSE(assetPictureOf(cache, decoder, QStringLiteral("huge"), QSize()).isNull());
    assetPictureOf(cache, decoder, QStringLiteral("huge"), QSize());
    EXPECT_EQ(decoder.of(QStringLiteral("huge"), -1), 2);
    EXPECT_EQ(cache.count(), 2);

    // A failed decode is asked again next time.
    int failures = 0;
    // A null image is how a decoder reports failure, so it must not be stored as if it were a
    // picture.
    const auto failing = [&] {
        ++failures;
        return QImage();
    };
    EXPECT_TRUE(cache.picture(QStringLiteral("broken"), QSize(), failing).isNull());
    EXPECT_TRUE(cache.picture(QStringLiteral("broken"), QSize(), failing).isNull());
    EXPECT_EQ(failures, 2);
}

TEST(PictureDecoderTest, SixteenBitPicturesAreDrawnInEightBitsWithTheSameColours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.png"));
    QImage deep(40, 20, QImage::Format_RGBA64);
    deep.fill(QColor(255, 211, 107)); // the page background's warm sky
    deep.setPixelColor(0, 0, QColor(20, 40, 60));
    // An alpha of 102 out of 255 is 0.4. White at this alpha is stored premultiplied as 102 and
    // divides back to exactly 255, so the comparison below can be exact.
    deep.setPixelColor(1, 0, QColor(255, 255, 255, 102)); // a cloud at 40 %
    ASSERT_TRUE(deep.save(path));

    const QImage read = decodePictureFile(path, QSize());
    ASSERT_EQ(read.depth(), 64); // the file really is 16-bit
    const QImage drawn = toDrawnFormat(read);
    EXPECT_EQ(drawn.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(20, 40, 60));
    EXPECT_EQ(drawn.pixelColor(1, 0), QColor(255, 255, 255, 102));
    EXPECT_EQ(drawn.pixelColor(30, 10), QColor(255, 211, 107));

    // A height of 0 means it follows from the width: 40 by 20 asked at width 20 gives 20 by 10.
    const QImage small = toDrawnFormat(decodePictureFile(path, QSize(20, 0)));
    EXPECT_EQ(small.size(), QSize(20, 10));
    // Taken far from the two special pixels in the top left corner, which scaling mixes into their
    // neighbours.
    EXPECT_EQ(small.pixelColor(15, 5), QColor(255, 211, 107));

    // A 16-bit format without alpha goes to the opaque 32-bit format, not to the premultiplied
    // one.
    EXPECT_EQ(toDrawnFormat(read.convertToFormat(QImage::Format_RGBX64)).format(), QImage::Format_RGB32);
}

// Four flat quarters; the colours of `table` for a colour-table form.
QImage quarters(QImage::Format format, const QList<QRgb> &table)
{
    QImage truecolour(200, 120, QImage::Format_RGB32);
    // Short tables are filled from their own entries. One colour fills all four quarters; two
    // colours give the first on the left half and the second on the right, since the bottom right
    // falls back to entry 1.
    const QRgb colours[] = {table.value(0), table.value(1, table.value(0)), table.value(2, table.value(0)),
                            table.value(3, table.value(1, table.value(0)))};
    // The index adds 2 for the lower half and 1 for the right half, so (150, 90) takes colour 3.
    for (int y = 0; y < truecolour.height(); ++y) {
        for (int x = 0; x < truecolour.width(); ++x)
            truecolour.setPixel(x, y, colours[(y >= 60 ? 2 : 0) + (x >= 100 ? 1 : 0)]);
    }
    if (format == QImage::Format_RGB32)
        return truecolour;
    if (format == QImage::Format_Grayscale8)
        return truecolour.convertToFormat(format);
    // Threshold dithering picks the closest table colour for each pixel. A diffusing dither could
    // scatter other colours into the quarters, and they would no longer be flat.
    return truecolour.convertToFormat(format, table, Qt::ThresholdDither);
}

TEST(PictureDecoderTest, EveryFormatIsDrawnInItsOwnColoursAtReducedAndFullSize)
{
    const QRgb steelBlue = qRgb(70, 130, 180);
    const QRgb fireBrick = qRgb(178, 34, 34);
    const QList<QRgb> fourColours{fireBrick, qRgb(46, 139, 87), steelBlue, qRgb(255, 215, 0)};
    struct Case
    {
        const char *name; // the file's name, its type by extension
        QImage::Format format;
        QList<QRgb> table;
        int tolerance;
    };
    // JPEG is lossy, so a channel may differ by up to 12 there; the other rows must match exactly.
    const Case cases[] = {
        {"palette.png", QImage::Format_Indexed8, fourColours, 0},
        {"one-colour-1bit.png", QImage::Format_Mono, {steelBlue}, 0}, // ImageMagick's xc: covers
        {"two-colour-1bit.png", QImage::Format_Mono, {steelBlue, fireBrick}, 0},
        {"grey.png", QImage::Format_Grayscale8, {qRgb(30, 30, 30), qRgb(200, 200, 200)}, 0},
        {"truecolour.png", QImage::Format_RGB32, fourColours, 0},
        {"photo.jpg", QImage::Format_RGB32, fourColours, 12},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const QImage source = quarters(c.format, c.table);
        ASSERT_TRUE(source.save(path)) << c.name;
        // The reference is made from the picture in memory and not from the saved file, so a
        // colour lost in writing, reading or converting shows up as a difference.
        const QImage truecolour = source.convertToFormat(QImage::Format_RGB32);
        // The same reduced size is asked once by width and once by height, and the unset size asks
        // for the full picture.
        for (const QSize decodeSize : {QSize(50, 0), QSize(0, 30), QSize()}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(decodeSize.width()) + "x"
                         + std::to_string(decodeSize.height()));
            const QImage drawn = toDrawnFormat(decodePictureFile(path, decodeSize));
            ASSERT_FALSE(drawn.isNull());
            EXPECT_TRUE(drawn.format() == QImage::Format_RGB32 || drawn.format() == QImage::Format_ARGB32_Premultiplied)
                << drawn.format();
            // QSize(50, 0) and QSize(0, 30) count as valid because neither side is negative; both
            // lead to 50 by 30 at the picture's 5 to 3 ratio.
            const QSize expected = decodeSize.isValid() ? QSize(50, 30) : QSize(200, 120);
            ASSERT_EQ(drawn.size(), expected);
            const QImage reference = truecolour.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Every pixel inside each quarter, away from the seams.
            const int marginX = expected.width() / 10 + 1;
            // At 50 by 30 the margins are 6 and 4, at full size 21 and 13. Scaling and JPEG blocks
            // blend colours near a seam, so pixels closer than that to the middle are left out.
            const int marginY = expected.height() / 10 + 1;
            int worst = 0;
            for (int y = 0; y < expected.height(); ++y) {
                // At a height of 30 this skips rows 12 to 18 and the outermost rows 0 and 29.
                if (std::abs(y - expected.height() / 2) < marginY || y < 1 || y >= expected.height() - 1)
                    continue;
                for (int x = 0; x < expected.width(); ++x) {
                    if (std::abs(x - expected.width() / 2) < marginX || x < 1 || x >= expected.width() - 1)
                        continue;
                    const QRgb got = drawn.pixel(x, y);
                    const QRgb want = reference.pixel(x, y);
                    // Keeps the largest difference of any colour channel, so a size ends in one
                    // check with the worst value instead of a failure for each pixel.
                    worst = std::max({worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                      std::abs(qBlue(got) - qBlue(want))});
                }
            }
            EXPECT_LE(worst, c.tolerance);
        }
    }
}

} // namespace
} // namespace movra::vanto_image
