#pragma once

// The two caches of pictures: the image disk cache ("vanto_image_cache",
// 500 files, 30 days) that every network picture is downloaded through,
// and the in-memory cache of decoded pictures. Not a cache that sign-out
// empties. UI thread only.

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace movra::core {
class DiskCacheManager;
class FileFetcher;
} // namespace movra::core

namespace movra::vanto_image {

class ImageMemoryCache;

// A file or body that does not decode as a picture. Its text, like every
// failure of a picture, names no address.
class NotAPicture final : public std::runtime_error
{
public:
    NotAPicture() : std::runtime_error("not a picture") {}
};

class VantoImageCache
{
public:
    static constexpr const char *kCacheKey = "vanto_image_cache";
    static constexpr int kMaxFiles = 500;
    static constexpr std::chrono::seconds kStalePeriod{2'592'000};
    static constexpr int kMaxImages = 500;
    static constexpr qint64 kMaxBytes = 94'371'840; // 90 MiB
    // The warning of a failed refresh of a stale picture.
    static constexpr const char *kStaleRefreshFailed = "stale picture kept: its refresh failed";

    VantoImageCache() = delete;

    // Made on first use in the user's cache location.
    static core::DiskCacheManager &networkCacheManager();
    static ImageMemoryCache &memoryCache();
    // Sets the memory cache's limits to 500 pictures and 90 MiB.
    static void configureMemoryCache();
    // Empties the memory cache, then the disk cache once the downloads in
    // flight have ended. The size lookups stay.
    static QCoro::Task<void> clear();

    // The local file of a picture address, after the media address rule:
    // the cached file (a stale one is refreshed in the background; a failed
    // refresh keeps it and logs kStaleRefreshFailed), else
    // one shared download, kept only when its header reads as a picture.
    // Throws when the address is refused, the download fails or the body
    // is no picture (NotAPicture).
    static QCoro::Task<QString> pictureFile(QString url);
    // Forgets the cached file of a picture address that failed to decode,
    // so that the next load fetches it again.
    static void evictPicture(const QString &url);

    // Plain http to loopback hosts; by default only in develop builds.
    static void setAllowLoopbackHttp(bool allow);
    static bool allowLoopbackHttp();
    // Before first use: another downloader (tests, benchmarks).
    static void setFetcherForTests(std::shared_ptr<core::FileFetcher> fetcher);
};

} // namespace movra::vanto_image
