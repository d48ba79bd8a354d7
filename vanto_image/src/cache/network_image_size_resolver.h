#pragma once

// The intrinsic pixel size of a network picture, looked up once per address
// for the life of the process: the file comes through the image disk cache
// (so the picture itself is a cache hit later) and only its header is
// read. Every caller of one address shares one result, a failure included.
// UI thread only.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::vanto_image {

struct NetworkImageSize
{
    int width = 0;
    int height = 0;
    double aspectRatio() const { return double(width) / double(height); }
    bool operator==(const NetworkImageSize &) const = default;
};

class NetworkImageSizeResolver
{
public:
    NetworkImageSizeResolver() = delete;

    // None for an empty address (not stored) and for any failure.
    static QCoro::Task<std::optional<NetworkImageSize>> resolve(QString url);
    // The result already known for the address, if its lookup has ended.
    static std::optional<std::optional<NetworkImageSize>> known(const QString &url);
};

} // namespace movra::vanto_image
