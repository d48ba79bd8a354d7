#include "vanto_image/src/cache/image_memory_cache.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <gtest/gtest.h>

namespace movra::vanto_image {
namespace {

QImage pictureOfBytes(int side)
{
    QImage image(side, side, QImage::Format_ARGB32); // 4 bytes a pixel
    image.fill(Qt::red);
    return image;
}

TEST(ImageMemoryCacheTest, ByteCapEvictsTheLeastRecentlyUsed)
{
    ImageMemoryCache cache;
    const qint64 one = pictureOfBytes(10).sizeInBytes();
    cache.setLimits(100, 3 * one);
    cache.insert(QStringLiteral("a"), pictureOfBytes(10));
    cache.insert(QStringLiteral("b"), pictureOfBytes(10));
    cache.insert(QStringLiteral("c"), pictureOfBytes(10));
    ASSERT_TRUE(cache.find(QStringLiteral("a"))); // a is now the most recent
    cache.insert(QStringLiteral("d"), pictureOfBytes(10));

    EXPECT_FALSE(cache.contains(QStringLiteral("b")));
    EXPECT_TRUE(cache.contains(QStringLiteral("a")));
    EXPECT_TRUE(cache.contains(QStringLiteral("c")));
    EXPECT_TRUE(cache.contains(QStringLiteral("d")));
    EXPECT_EQ(cache.bytes(), 3 * one);

    // A picture larger than the cap is not kept and evicts nothing.
    cache.insert(QStringLiteral("huge"), pictureOfBytes(40));
    EXPECT_FALSE(cache.contains(QStringLiteral("huge")));
    EXPECT_EQ(cache.count(), 3);

    // Lowering the limits evicts at once; replacing a key keeps one entry.
    cache.setLimits(2, 3 * one);
    EXPECT_EQ(cache.count(), 2);
    cache.insert(QStringLiteral("d"), pictureOfBytes(10));
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(cache.bytes(), 2 * one);
}

TEST(ImageMemoryCacheTest, ConfiguredLimitsAre500PicturesAnd90MiB)
{
    VantoImageCache::configureMemoryCache();
    EXPECT_EQ(VantoImageCache::memoryCache().maxCount(), 500);
    EXPECT_EQ(VantoImageCache::memoryCache().maxBytes(), 94'371'840);
}

} // namespace
} // namespace movra::vanto_image
