/*
 * Loads a picture through two caches, memory and then disk, with the decoding done on a worker in
 * between. Only a picture that decoded is put in the memory cache.
 */
#include "vanto_image/src/cache/network_picture_loader.h"

#include "platform/async/async.h"
#include "vanto_image/src/cache/image_memory_cache.h"
#include "vanto_image/src/cache/picture_decoder.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

namespace movra::vanto_image {

QString NetworkPictureLoader::memoryKey(const QString &url, QSize decodeSize)
{
    // The address is appended after the arg calls, so an escape such as "%20" in it is not taken
    // for a place marker.
    return QStringLiteral("%1x%2 ").arg(decodeSize.width()).arg(decodeSize.height()) + url;
}

QCoro::Task<QImage> NetworkPictureLoader::load(QString url, QSize decodeSize)
{
    const QString key = memoryKey(url, decodeSize);
    if (std::optional<QImage> kept = VantoImageCache::memoryCache().find(key))
        co_return *kept;
    const QString path = co_await VantoImageCache::pictureFile(url);
    // Captures copies, as it runs on another thread. Converting there too spares the UI thread
    // that work.
    auto decode = [path, decodeSize] { return toDrawnFormat(decodePictureFile(path, decodeSize)); };
    QImage image = co_await platform::runOnWorker(std::move(decode));
    if (image.isNull()) {
        VantoImageCache::evictPicture(url);
        throw NotAPicture();
    }
    VantoImageCache::memoryCache().insert(key, image);
    co_return image;
}

} // namespace movra::vanto_image
