/*
 * Holds the process-wide picture caches and gives out the path of a picture's file on disk. An
 * address first passes the address rule, and its encoded form is the key for both the disk cache
 * and the downloads in flight. A usable file is returned at once, with a background refresh if it
 * is stale; otherwise the caller waits for a download shared with others wanting the same address.
 * The state has no lock, so calls must stay on one thread.
 */
#include "vanto_image/src/cache/vanto_image_cache.h"

#include "core/cache/disk_cache_manager.h"
#include "core/logger/app_log.h"
#include "core/outside_address/outside_address_rule.h"
#include "platform/async/async.h"
#include "platform/async/clock.h"
#include "platform/async/run_and_report.h"
#include "platform/async/shared_future.h"
#include "vanto_image/src/cache/image_file_fetcher.h"
#include "vanto_image/src/cache/image_memory_cache.h"
#include "vanto_image/src/cache/picture_decoder.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <stdexcept>

namespace movra::vanto_image {

namespace {

struct PictureCacheState
{
    // Empty until set, which leaves the choice to the build's default.
    std::optional<bool> allowLoopbackHttp;
    std::shared_ptr<core::FileFetcher> fetcher;
    std::unique_ptr<core::DiskCacheManager> disk;
    ImageMemoryCache memory;
    // Downloads in flight, by fetch address.
    QHash<QString, platform::SharedFuture<QString>> downloads;
};

PictureCacheState &pictureCacheState()
{
    static PictureCacheState state;
    return state;
}

bool usablePictureFile(const std::optional<core::CachedFile> &entry)
{
    // The cache entry can outlive its file, so the file itself is checked too; an empty one counts
    // as missing.
    return entry && QFileInfo(entry->path).isFile() && QFileInfo(entry->path).size() > 0;
}

std::optional<QUrl> pictureFetchAddress(const QString &url)
{
    return core::mediaFetchAddress(QUrl(url), VantoImageCache::allowLoopbackHttp());
}

// A body that is no picture (an error page or JSON answered 200) does not
// stay in the cache.
QCoro::Task<QString> downloadPictureOnce(QString address)
{
    PictureCacheState &state = pictureCacheState();
    // The failure is held so that success and failure both pass the removal below before the task
    // ends.
    std::exception_ptr failure;
    QString path;
    try {
        const core::CachedFile stored = co_await VantoImageCache::networkCacheManager().downloadFile(address);
        auto readHeader = [file = stored.path] { return readPictureSize(file).has_value(); };
        if (!co_await platform::runOnWorker(std::move(readHeader))) {
            // Removed so that the next request downloads again and does not find this body.
            VantoImageCache::networkCacheManager().removeFile(address);
            throw NotAPicture();
        }
        path = stored.path;
    } catch (...) {
        failure = std::current_exception();
    }
    state.downloads.remove(address);
    if (failure)
        std::rethrow_exception(failure);
    co_return path;
}

// A plain function that returns a task, so the reference is read only during the call.
QCoro::Task<QString> sharedPictureDownload(const QString &address)
{
    PictureCacheState &state = pictureCacheState();
    auto it = state.downloads.find(address);
    if (it == state.downloads.end()) {
        platform::SharedFuture<QString> flight(downloadPictureOnce(address));
        // The download may end before it is stored here, and its own removal has then already run.
        // Inserting it now would leave a finished flight in the hash for good.
        if (flight.isFinished())
            return flight.get();
        it = state.downloads.insert(address, flight);
    }
    return it->get();
}

// A stale picture is shown while it is fetched again; a failed refetch keeps
// it and is logged in a fixed text that names no address.
void refreshStalePicture(const QString &address)
{
    platform::runAndReport(sharedPictureDownload(address), [](std::exception_ptr) {
        core::AppLog::warning(QString::fromLatin1(VantoImageCache::kStaleRefreshFailed));
    });
}

} // namespace

core::DiskCacheManager &VantoImageCache::networkCacheManager()
{
    PictureCacheState &state = pictureCacheState();
    // Made on first use with the fetcher set by then; one set later is not picked up.
    if (!state.disk) {
        core::DiskCacheManager::Config config;
        config.key = QString::fromLatin1(kCacheKey);
        config.stalePeriod = kStalePeriod;
        config.maxFiles = kMaxFiles;
        config.fetcher = state.fetcher ? state.fetcher : std::make_shared<ImageFileFetcher>();
        state.disk = std::make_unique<core::DiskCacheManager>(std::move(config));
    }
    return *state.disk;
}

ImageMemoryCache &VantoImageCache::memoryCache()
{
    return pictureCacheState().memory;
}

void VantoImageCache::configureMemoryCache()
{
    memoryCache().setLimits(kMaxImages, kMaxBytes);
}

QCoro::Task<void> VantoImageCache::clear()
{
    memoryCache().clear();
    // A copy of the list, as each download removes itself from the hash when it ends.
    const auto flights = pictureCacheState().downloads.values();
    for (const auto &flight : flights) {
        try {
            co_await flight.get();
        } catch (...) {
        }
    }
    // Emptied last, since a download still running would store its file after the emptying.
    networkCacheManager().emptyCache();
}

QCoro::Task<QString> VantoImageCache::pictureFile(QString url)
{
    const std::optional<QUrl> fetched = pictureFetchAddress(url);
    if (!fetched)
        throw std::invalid_argument("picture address refused");
    const QString address = fetched->toString(QUrl::FullyEncoded);
    const std::optional<core::CachedFile> entry = networkCacheManager().fileFromCache(address);
    if (usablePictureFile(entry)) {
        // An entry counts as stale from the very millisecond its validity ends. The refresh is not
        // awaited, so the caller gets the present file without delay.
        if (entry->validTillMs <= platform::Clock::instance().epochMs())
            refreshStalePicture(address);
        co_return entry->path;
    }
    co_return co_await sharedPictureDownload(address);
}

void VantoImageCache::evictPicture(const QString &url)
{
    // Goes through the same rule as pictureFile, so both arrive at the same key.
    const std::optional<QUrl> fetched = pictureFetchAddress(url);
    if (!fetched)
        return;
    const QString address = fetched->toString(QUrl::FullyEncoded);
    // A download in flight stores a checked file of its own.
    if (pictureCacheState().downloads.contains(address))
        return;
    // Eviction is best effort: callers use it while handling a bad file, and an error here must
    // not replace theirs.
    try {
        networkCacheManager().removeFile(address);
    } catch (...) {
    }
}

void VantoImageCache::setAllowLoopbackHttp(bool allow)
{
    pictureCacheState().allowLoopbackHttp = allow;
}

bool VantoImageCache::allowLoopbackHttp()
{
    const auto &allow = pictureCacheState().allowLoopbackHttp;
    // Read anew for each address, so a change applies from the next request.
    return allow ? *allow : core::buildAllowsLoopbackHttp();
}

void VantoImageCache::setFetcherForTests(std::shared_ptr<core::FileFetcher> fetcher)
{
    pictureCacheState().fetcher = std::move(fetcher);
}

} // namespace movra::vanto_image
