/*
 * Holds two limits that read 0 until configureMemoryCache() copies the constants into them;
 * nothing here enforces them.
 */
#include "app/services/vanto_image_cache.h"

namespace movra::app {

namespace {

int imageLimit = 0;
qint64 byteLimit = 0;

} // namespace

void VantoImageCache::configureMemoryCache()
{
    imageLimit = kMaxImages;
    byteLimit = kMaxBytes;
}

int VantoImageCache::maxImages()
{
    return imageLimit;
}

qint64 VantoImageCache::maxBytes()
{
    return byteLimit;
}

} // namespace movra::app
