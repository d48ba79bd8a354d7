#pragma once

// One network picture as a decoded image: the memory cache first, else the
// file from the image disk cache decoded on a worker at the decode size, in
// the drawn form, and kept in the memory cache. A cached file that does not
// decode is evicted, so the next load fetches it again. UI thread only.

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
    // is not a picture; no failure's text names the address.
    static QCoro::Task<QImage> load(QString url, QSize decodeSize);
    // The memory cache's key of a picture at a decode size.
    static QString memoryKey(const QString &url, QSize decodeSize);
};

} // namespace movra::vanto_image
