/*
 * Serves decoded pictures from a memory cache shared between threads, with one mutex around each
 * access to it. A miss runs the caller's decode outside the lock and then stores the result.
 */
#include "vanto_image/src/cache/asset_picture_cache.h"

#include <QMutexLocker>

namespace movra::vanto_image {

AssetPictureCache::AssetPictureCache(qint64 maxBytes)
{
    kept_.setLimits(ImageMemoryCache::kDefaultMaxCount, maxBytes);
}

QString AssetPictureCache::keyOf(const QString &id, QSize requestedSize)
{
    // The size comes first and ends at the first slash, so an id with slashes or digits cannot
    // collide with another key.
    return QString::number(requestedSize.width()) + QLatin1Char('x') + QString::number(requestedSize.height()) +
           QLatin1Char('/') + id;
}

QImage AssetPictureCache::picture(const QString &id, QSize requestedSize, const std::function<QImage()> &decode)
{
    const QString key = keyOf(id, requestedSize);
    {
        QMutexLocker lock(&mutex_);
        // Even a lookup reorders the entries, so it needs the lock.
        if (std::optional<QImage> kept = kept_.find(key))
            return *kept;
    }
    const QImage decoded = decode();
    if (!decoded.isNull()) {
        QMutexLocker lock(&mutex_);
        // Two threads missing the same key both decode; the later insert replaces the earlier.
        kept_.insert(key, decoded);
    }
    return decoded;
}

int AssetPictureCache::count() const
{
    QMutexLocker lock(&mutex_);
    return kept_.count();
}

qint64 AssetPictureCache::bytes() const
{
    QMutexLocker lock(&mutex_);
    return kept_.bytes();
}

} // namespace movra::vanto_image
