#include "vanto_image/src/cache/network_image_size_resolver.h"
#include "vanto_image/src/cache/image_memory_cache.h"
#include "vanto_image/src/cache/network_picture_loader.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include "core/cache/disk_cache_manager.h"
#include "core/logger/app_log_collector.h"
#include "platform/async/clock.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_image/stand_in_pictures.h"

#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace movra::vanto_image {
namespace {

class NetworkImageSizeResolverTest : public ::testing::Test
{
protected:
    void SetUp() override { test::usePrivateImageCacheFolder(); }
    test::StandInPictures standIn;
};

TEST_F(NetworkImageSizeResolverTest, HeadersOfEachFormatAndOneDownloadPerAddress)
{
    struct Case
    {
        const char *file;
        NetworkImageSize size;
    };
    const Case cases[] = {{"wide.png", {400, 200}}, {"photo.jpg", {800, 600}}, {"sticker.webp", {300, 300}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Both lookups are created before either is awaited, so the single request counted below
        // covers overlapping callers as well as the later third call.
        auto first = NetworkImageSizeResolver::resolve(standIn.url(c.file));
        auto second = NetworkImageSizeResolver::resolve(standIn.url(c.file));
        EXPECT_EQ(movra::test::await(std::move(first)), c.size);
        EXPECT_EQ(movra::test::await(std::move(second)), c.size);
        EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(standIn.url(c.file))), c.size);
        EXPECT_EQ(standIn.requestsFor(c.file), 1);
    }
    // The picture itself is now a disk cache hit.
    const QImage wide = movra::test::await(NetworkPictureLoader::load(standIn.url("wide.png"), QSize(200, 0)));
    // The file is 400x200, so a decode width of 200 with an open height gives 200 * 200 / 400 =
    // 100.
    EXPECT_EQ(wide.size(), QSize(200, 100));
    EXPECT_EQ(standIn.requestsFor("wide.png"), 1);
}

TEST_F(NetworkImageSizeResolverTest, FailedLookupsAreKeptAndNotRetried)
{
    for (const char *file : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(standIn.url(file))), std::nullopt);
        EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(standIn.url(file))), std::nullopt);
        EXPECT_EQ(standIn.requestsFor(file), 1);
        // known() holds a value once a lookup has ended, even one that found no size. That sets
        // "asked and failed" apart from "not asked yet".
        ASSERT_TRUE(NetworkImageSizeResolver::known(standIn.url(file)));
    }
    // An empty address gives no size either, but leaves no record behind.
    EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(QString())), std::nullopt);
    EXPECT_FALSE(NetworkImageSizeResolver::known(QString()));
}

TEST_F(NetworkImageSizeResolverTest, RefusedAddressesAreNeverFetched)
{
    // The switch is process-wide. The checks below are EXPECTs, which carry on after a failure, so
    // the last line still turns it on again.
    VantoImageCache::setAllowLoopbackHttp(false);
    // A refused address is an ordinary "no size" for the resolver, while the loader and
    // pictureFile throw std::invalid_argument.
    EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(standIn.url("photo.jpg"))), std::nullopt);
    EXPECT_THROW(movra::test::await(NetworkPictureLoader::load(standIn.url("wide.png"), QSize())),
                 std::invalid_argument);
    EXPECT_THROW(movra::test::await(VantoImageCache::pictureFile(QStringLiteral("ftp://cdn.example/a.png"))),
                 std::invalid_argument);
    EXPECT_EQ(standIn.requests(), 0);
    VantoImageCache::setAllowLoopbackHttp(true);
}

TEST_F(NetworkImageSizeResolverTest, ClearEmptiesBothCachesButKeepsTheSizes)
{
    movra::test::await(NetworkPictureLoader::load(standIn.url("photo.jpg"), QSize(400, 0)));
    movra::test::await(NetworkImageSizeResolver::resolve(standIn.url("wide.png")));
    // Both caches must hold something first, or the zero counts after clear() would prove nothing.
    ASSERT_GT(VantoImageCache::memoryCache().count(), 0);
    ASSERT_GT(VantoImageCache::networkCacheManager().entryCount(), 0);

    movra::test::await(VantoImageCache::clear());

    EXPECT_EQ(VantoImageCache::memoryCache().count(), 0);
    EXPECT_EQ(VantoImageCache::networkCacheManager().entryCount(), 0);
    EXPECT_EQ(movra::test::await(NetworkImageSizeResolver::resolve(standIn.url("wide.png"))),
              (NetworkImageSize{400, 200}));
    // Still the one request from before clear(): the size was answered from memory although the
    // file had left the disk cache.
    EXPECT_EQ(standIn.requestsFor("wide.png"), 1);
    // The picture comes from the network again.
    movra::test::await(NetworkPictureLoader::load(standIn.url("photo.jpg"), QSize(400, 0)));
    EXPECT_EQ(standIn.requestsFor("photo.jpg"), 2);
}

TEST_F(NetworkImageSizeResolverTest, ABodyThatIsNoPictureIsNotKeptAndTheRealFileLoadsNext)
{
    struct Case
    {
        const char *file;
        const char *contentType; // of the JSON answer; empty: none sent
    };
    // The same JSON body is sent as JSON, with an empty type and as a JPEG, so the declared type
    // alone cannot decide whether a body is a picture.
    const Case cases[] = {{"large_2.jpg", "application/json"}, {"large_3.jpg", ""}, {"large_4.jpg", "image/jpeg"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contentType);
        // With "times" at 1 the rule answers one request only; the next one gets the real file.
        standIn.setRule(c.file, {{"times", 1},
                                 {"data", {{"code", 200}, {"msg", "ok"}, {"data", nullptr}}},
                                 {"headers", {{"Content-Type", c.contentType}}}});
        EXPECT_THROW(movra::test::await(NetworkPictureLoader::load(standIn.url(c.file), QSize(120, 0))), NotAPicture);
        // Had the body stayed on disk, the next load would read it again instead of asking the
        // server.
        EXPECT_FALSE(VantoImageCache::networkCacheManager().fileFromCache(standIn.url(c.file)));
        // The server serves the picture now: the next view loads it.
        const QImage picture = movra::test::await(NetworkPictureLoader::load(standIn.url(c.file), QSize(120, 0)));
        EXPECT_EQ(picture.size(), QSize(120, 80));
        EXPECT_EQ(standIn.requestsFor(c.file), 2);
    }
}

TEST_F(NetworkImageSizeResolverTest, ACachedFileThatNoLongerDecodesIsEvictedAndFetchedAgain)
{
    const QString url = standIn.url("red.png");
    movra::test::await(NetworkPictureLoader::load(url, QSize(32, 0)));
    const std::optional<core::CachedFile> entry = VantoImageCache::networkCacheManager().fileFromCache(url);
    ASSERT_TRUE(entry);
    QFile stored(entry->path);
    // Overwrites the bytes in place. The cache entry still points at this path, so the load below
    // meets a file that exists but does not decode.
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stored.write(R"({"code":500,"msg":"busy"})");
    stored.close();

    // Asks for width 16 rather than the 32 loaded above, which makes the load read the stored file
    // instead of reusing the picture already decoded.
    EXPECT_THROW(movra::test::await(NetworkPictureLoader::load(url, QSize(16, 0))), NotAPicture);
    EXPECT_FALSE(VantoImageCache::networkCacheManager().fileFromCache(url));
    EXPECT_EQ(movra::test::await(NetworkPictureLoader::load(url, QSize(16, 0))).size(), QSize(16, 16));
    // One request for the first load and one after the eviction; the failing load in between used
    // only the disk.
    EXPECT_EQ(standIn.requestsFor("red.png"), 2);
}

TEST_F(NetworkImageSizeResolverTest, AStalePictureIsKeptWhenItsRefreshFailsAndTheFailureIsLoggedWithoutItsAddress)
{
    const QString url = standIn.url("photo.jpg");
    const QString path = movra::test::await(VantoImageCache::pictureFile(url));
    // Two days on, past the day the stand-in's answer was fresh for.
    platform::FakeClock later(platform::Clock::instance().epochMs() + 2 * 86'400'000);
    // Declared after the clock it installs, so it is destroyed before that clock is.
    platform::ScopedClock scoped(later);
    // Set only after the first fetch: the cache already holds a good file, and just the refresh
    // meets the 500.
    standIn.setRule("photo.jpg", {{"status", 500}});
    core::ScopedAppLogCapture log;

    // The caller gets the stale file's path and no error. The failed refresh shows only in the
    // log, hence the wait for its message below.
    EXPECT_EQ(movra::test::await(VantoImageCache::pictureFile(url)), path);
    const QString failed = QString::fromLatin1(VantoImageCache::kStaleRefreshFailed);
    ASSERT_TRUE(movra::test::runUntil([&] { return !log.messages().filter(failed).isEmpty(); }, 10'000))
        << log.messages().join(u'\n').toStdString();
    for (const QString &line : log.messages())
        EXPECT_FALSE(line.contains(QUrl(url).path()) || line.contains(QUrl(url).authority())) << line.toStdString();
    const std::optional<core::CachedFile> kept = VantoImageCache::networkCacheManager().fileFromCache(url);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, path);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace movra::vanto_image
