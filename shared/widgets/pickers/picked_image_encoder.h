#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

namespace movra::shared {

// Re-encodes a picked picture on a worker: turned upright, scaled down to
// at most maxWidth (never up), written as JPEG at `quality` into a new file
// of the private folder "picked_images" of the cache (mode 0700). Throws
// std::runtime_error when the picture cannot be read or written.
class PickedImageEncoder
{
public:
    PickedImageEncoder() = delete;

    static QCoro::Task<QString> encode(QString path, int maxWidth, int quality);
    // The same work on the calling thread.
    static QString encodeNow(const QString &path, int maxWidth, int quality);
    static QString folder();
};

} // namespace movra::shared
