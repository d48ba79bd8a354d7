/*
 * Finds the pixel size of a network picture and remembers the answer by address. The first request
 * for an address starts a coroutine that fetches the file and reads its header on a worker; later
 * requests join its shared result, and known reads the outcome without waiting.
 */
#include "vanto_image/src/cache/network_image_size_resolver.h"

#include "platform/async/async.h"
#include "platform/async/shared_future.h"
#include "vanto_image/src/cache/picture_decoder.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QHash>

namespace movra::vanto_image {

namespace {

struct SizeLookup
{
    platform::SharedFuture<std::optional<NetworkImageSize>> result;
    // The outer optional is empty while the lookup runs; the inner one is empty if it failed.
    std::optional<std::optional<NetworkImageSize>> finished;
};

QHash<QString, std::shared_ptr<SizeLookup>> &sizeLookups()
{
    static QHash<QString, std::shared_ptr<SizeLookup>> lookups;
    return lookups;
}

QCoro::Task<std::optional<NetworkImageSize>> lookUpPictureSize(QString url, std::shared_ptr<SizeLookup> lookup)
{
    std::optional<NetworkImageSize> size;
    try {
        const QString path = co_await VantoImageCache::pictureFile(url);
        auto readHeader = [path] { return readPictureSize(path); };
        if (const std::optional<QSize> read = co_await platform::runOnWorker(std::move(readHeader)))
            size = NetworkImageSize{read->width(), read->height()};
        else
            VantoImageCache::evictPicture(url);
    } catch (...) {
        // Failures end as an empty size, so those who await the shared result get no exception.
        size.reset();
    }
    // Set before the coroutine returns, so known already answers when the awaiting callers resume.
    lookup->finished = size;
    co_return size;
}

} // namespace

QCoro::Task<std::optional<NetworkImageSize>> NetworkImageSizeResolver::resolve(QString url)
{
    if (url.isEmpty()) {
        // Not a coroutine itself, so an empty address needs a small one to yield a finished task.
        auto none = []() -> QCoro::Task<std::optional<NetworkImageSize>> { co_return std::nullopt; };
        return none();
    }
    auto &lookups = sizeLookups();
    auto it = lookups.find(url);
    if (it == lookups.end()) {
        auto lookup = std::make_shared<SizeLookup>();
        it = lookups.insert(url, lookup);
        lookup->result = platform::SharedFuture<std::optional<NetworkImageSize>>(lookUpPictureSize(url, lookup));
    }
    return (*it)->result.get();
}

std::optional<std::optional<NetworkImageSize>> NetworkImageSizeResolver::known(const QString &url)
{
    const auto it = sizeLookups().constFind(url);
    // Empty both for an address never asked for and for one still being looked up.
    if (it == sizeLookups().cend())
        return std::nullopt;
    return (*it)->finished;
}

} // namespace movra::vanto_image
