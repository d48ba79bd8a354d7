#pragma once

// The decoded application assets that the asset image provider serves,
// kept across page openings: Qt's own cache keeps at most 2 MB of pictures
// that no view shows, less than one page background, so every opening would
// decode them again. Keyed by the request and the size asked for; least
// recently used first out, bounded by a byte size. Any thread.

#include "vanto_image/src/cache/image_memory_cache.h"

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <functional>

namespace movra::vanto_image {

class AssetPictureCache
{
public:
    static constexpr qint64 kDefaultMaxBytes = 48 * 1024 * 1024;

    explicit AssetPictureCache(qint64 maxBytes = kDefaultMaxBytes);

    // The kept picture of `id` at `requestedSize`, else what `decode` gives,
    // kept unless null. The lock is not held while decoding.
    QImage picture(const QString &id, QSize requestedSize, const std::function<QImage()> &decode);

    int count() const;
    qint64 bytes() const;

private:
    static QString keyOf(const QString &id, QSize requestedSize);

    mutable QMutex mutex_;
    ImageMemoryCache kept_;
};

} // namespace movra::vanto_image
