/*
 * Keeps decoded pictures in a list ordered by use, with a hash from key to list node for quick
 * lookup. The list, the hash and the byte total must change together; eviction takes from the back
 * of the list until both limits hold.
 */
#include "vanto_image/src/cache/image_memory_cache.h"

namespace movra::vanto_image {

void ImageMemoryCache::setLimits(int maxCount, qint64 maxBytes)
{
    // Negative limits count as zero, which keeps nothing.
    maxCount_ = std::max(0, maxCount);
    maxBytes_ = std::max<qint64>(0, maxBytes);
    evictOverLimits();
}

std::optional<QImage> ImageMemoryCache::find(const QString &key)
{
    const auto it = entries_.constFind(key);
    if (it == entries_.cend())
        return std::nullopt;
    // Splicing moves the node without copying it, and the iterators held in the hash stay valid.
    order_.splice(order_.begin(), order_, *it);
    return order_.front().image;
}

void ImageMemoryCache::insert(const QString &key, const QImage &image)
{
    if (const auto it = entries_.constFind(key); it != entries_.cend()) {
        bytes_ -= (*it)->image.sizeInBytes();
        order_.erase(*it);
        entries_.remove(key);
    }
    // Checked after the old entry is dropped, so a null or oversized picture still removes what
    // the key held before.
    if (image.isNull() || image.sizeInBytes() > maxBytes_ || maxCount_ == 0)
        return;
    order_.push_front(Entry{key, image});
    entries_.insert(key, order_.begin());
    bytes_ += image.sizeInBytes();
    evictOverLimits();
}

void ImageMemoryCache::clear()
{
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

void ImageMemoryCache::evictOverLimits()
{
    while (!order_.empty() && (int(order_.size()) > maxCount_ || bytes_ > maxBytes_)) {
        bytes_ -= order_.back().image.sizeInBytes();
        // The key lives in the node, so the hash entry goes before the node does.
        entries_.remove(order_.back().key);
        order_.pop_back();
    }
}

} // namespace movra::vanto_image
