#pragma once

// The in-memory cache of decoded pictures: least recently used first out,
// bounded by a count and a byte size. A picture larger than the byte limit
// is not kept. UI thread only.

#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <optional>

namespace movra::vanto_image {

class ImageMemoryCache
{
public:
    // The limits until configured otherwise.
    static constexpr int kDefaultMaxCount = 1000;
    static constexpr qint64 kDefaultMaxBytes = 100 * 1024 * 1024;

    void setLimits(int maxCount, qint64 maxBytes);
    int maxCount() const { return maxCount_; }
    qint64 maxBytes() const { return maxBytes_; }

    // The picture, now the most recently used; none when not kept.
    std::optional<QImage> find(const QString &key);
    void insert(const QString &key, const QImage &image);
    void clear();

    int count() const { return int(order_.size()); }
    qint64 bytes() const { return bytes_; }
    bool contains(const QString &key) const { return entries_.contains(key); }

private:
    struct Entry
    {
        QString key;
        QImage image;
    };
    void evictOverLimits();

    std::list<Entry> order_; // most recent first
    QHash<QString, std::list<Entry>::iterator> entries_;
    qint64 bytes_ = 0;
    int maxCount_ = kDefaultMaxCount;
    qint64 maxBytes_ = kDefaultMaxBytes;
};

} // namespace movra::vanto_image
