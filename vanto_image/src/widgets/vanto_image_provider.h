#pragma once

// The image providers behind VantoImage. "vantoimage" serves network
// pictures asynchronously: the request moves to the UI thread (caches,
// downloads), the decode and the styling run on the thread pool.
// "vantoasset" serves application assets (":/" + path) with their tint and
// clip, at once.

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
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace movra::vanto_image
