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
    QImage operator()(const QString &id, QSize size)
    {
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
    assetPictureOf(cache, decoder, bg, QSize());
    EXPECT_EQ(decoder.of(bg, -1), 1);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * first.sizeInBytes());
}

TEST(AssetPictureCacheTest, TheByteBoundDropsTheLeastRecentlyUsedAndNothingFailedIsKept)
{
    CountingAssetDecoder decoder;
    const qint64 one = decoder(QStringLiteral("probe"), QSize()).sizeInBytes();
    AssetPictureCache cache(2 * one);
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("b"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize()); // a is now the most recent
    assetPictureOf(cache, decoder, QStringLiteral("c"), QSize()); // b goes
    EXPECT_EQ(cache.bytes(), 2 * one);
    assetPictureOf(cache, decoder, QStringLiteral("a"), QSize());
    assetPictureOf(cache, decoder, QStringLiteral("b"), QSize());
    EXPECT_EQ(decoder.of(QStringLiteral("a"), -1), 1);
    EXPECT_EQ(decoder.of(QStringLiteral("b"), -1), 2);

    // A picture over the bound is served but not kept, and evicts nothing.
    decoder.side = 20;
    EXPECT_FALSE(assetPictureOf(cache, decoder, QStringLiteral("huge"), QSize()).isNull());
    assetPictureOf(cache, decoder, QStringLiteral("huge"), QSize());
    EXPECT_EQ(decoder.of(QStringLiteral("huge"), -1), 2);
    EXPECT_EQ(cache.count(), 2);

    // A failed decode is asked again next time.
    int failures = 0;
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
    deep.setPixelColor(1, 0, QColor(255, 255, 255, 102)); // a cloud at 40 %
    ASSERT_TRUE(deep.save(path));

    const QImage read = decodePictureFile(path, QSize());
    ASSERT_EQ(read.depth(), 64); // the file really is 16-bit
    const QImage drawn = toDrawnFormat(read);
    EXPECT_EQ(drawn.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(20, 40, 60));
    EXPECT_EQ(drawn.pixelColor(1, 0), QColor(255, 255, 255, 102));
    EXPECT_EQ(drawn.pixelColor(30, 10), QColor(255, 211, 107));

    const QImage small = toDrawnFormat(decodePictureFile(path, QSize(20, 0)));
    EXPECT_EQ(small.size(), QSize(20, 10));
    EXPECT_EQ(small.pixelColor(15, 5), QColor(255, 211, 107));

    EXPECT_EQ(toDrawnFormat(read.convertToFormat(QImage::Format_RGBX64)).format(), QImage::Format_RGB32);
    // 8-bit pictures stay as they came.
    QImage plain(4, 4, QImage::Format_Indexed8);
    plain.setColorTable({qRgb(1, 2, 3)});
    plain.fill(0);
    EXPECT_EQ(toDrawnFormat(plain).format(), QImage::Format_Indexed8);
}

} // namespace
} // namespace movra::vanto_image
