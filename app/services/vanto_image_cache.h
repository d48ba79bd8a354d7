#pragma once

// Stand-in until the image package lands: the limits of the in-memory image
// cache, which start-up sets.

#include <QtGlobal>

namespace movra::app {

class VantoImageCache
{
public:
    static constexpr int kMaxImages = 500;
    static constexpr qint64 kMaxBytes = 94'371'840; // 90 MiB

    VantoImageCache() = delete;

    // Sets the limits to 500 images and 90 MiB.
    static void configureMemoryCache();
    // The limits set; 0 before configureMemoryCache().
    static int maxImages();
    static qint64 maxBytes();
};

} // namespace movra::app
