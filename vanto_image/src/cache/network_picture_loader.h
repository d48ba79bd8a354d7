#pragma once

// One network picture as a decoded image: the memory cache first, else the
// file from the image disk cache decoded on a worker at the decode size and
// kept in the memory cache. UI thread only.

#include <QImage>
#include <QSize>
#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::vanto_image {

class NetworkPictureLoader
{
public:
    NetworkPictureLoader() = delete;

    // Throws when the address is refused, the download fails or the file
    // is not a picture.
    static QCoro::Task<QImage> load(QString url, QSize decodeSize);
    // The memory cache's key of a picture at a decode size.
    static QString memoryKey(const QString &url, QSize decodeSize);
};

} // namespace movra::vanto_image
