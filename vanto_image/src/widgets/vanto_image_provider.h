#pragma once

// The image providers behind VantoImage. "vantoimage" serves network
// pictures asynchronously: the request moves to the UI thread (caches,
// downloads), the decode and the styling run on the thread pool.
// "vantoasset" serves application assets (":/" + path) with their tint and
// clip, at once, decoded at the request's decode size or else at the size
// the view asks for (Image.sourceSize), and keeps them for later openings.

#include "vanto_image/src/cache/asset_picture_cache.h"

#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>

namespace movra::vanto_image {

class VantoNetworkImageProvider final : public QQuickAsyncImageProvider
{
public:
    static constexpr const char *kName = "vantoimage";
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};

class VantoAssetImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char *kName = "vantoasset";
    VantoAssetImageProvider();
    // On the UI thread, or on Qt's loader thread for an asynchronous Image.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    const AssetPictureCache &cache() const { return cache_; }

private:
    AssetPictureCache cache_;
};

} // namespace movra::vanto_image
