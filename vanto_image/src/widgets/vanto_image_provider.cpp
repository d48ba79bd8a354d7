/*
 * Serves pictures to QML by the ids that PictureRequest writes. The network provider returns an
 * unfinished response at once and queues the work to the application's thread, where a coroutine
 * loads the picture, hands any styling to a worker and finishes the response. The asset provider
 * decodes and styles within the call, behind a cache keyed by id. Bad ids and failed loads end as
 * a response with a fixed error text, or as a null image for assets.
 */
#include "vanto_image/src/widgets/vanto_image_provider.h"

#include "platform/async/async.h"
#include "vanto_image/src/cache/network_picture_loader.h"
#include "vanto_image/src/cache/picture_decoder.h"
#include "vanto_image/src/widgets/picture_style.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace movra::vanto_image {

namespace {

constexpr const char *kPictureFailed = "picture failed";

// Qt keeps a response alive until it has emitted finished(), which happens
// exactly once here.
class VantoPictureResponse final : public QQuickImageResponse
{
public:
    QQuickTextureFactory *textureFactory() const override
    {
        QMutexLocker lock(&mutex_);
        return image_.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(image_);
    }
    QString errorString() const override
    {
        QMutexLocker lock(&mutex_);
        return error_;
    }
    // Only raises a flag; a cancelled response still has to emit finished(), which
    // servePictureResponse() takes care of.
    void cancel() override { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    // `error` is used only when there is no image.
    void finishWith(const QImage &image, const QString &error)
    {
        {
            // The lock is released before finished() is emitted: a directly connected receiver
            // that calls textureFactory() would otherwise block on this non-recursive mutex.
            QMutexLocker lock(&mutex_);
            image_ = image;
            error_ = image.isNull() ? error : QString();
        }
        emit finished();
    }

private:
    mutable QMutex mutex_;
    QImage image_;
    QString error_;
    std::atomic<bool> cancelled_{false};
};

QCoro::Task<void> servePictureResponse(VantoPictureResponse *response, PictureRequest request)
{
    // Cancellation is looked at once, before loading. A cancel that comes later lets the load run
    // to its end and finish normally.
    if (response->isCancelled()) {
        response->finishWith({}, QStringLiteral("cancelled"));
        co_return;
    }
    QImage picture;
    try {
        picture = co_await NetworkPictureLoader::load(request.target, request.decodeSize);
        if (request.style.tint.isValid() || request.style.clips() || request.style.composesIntoBox()) {
            // The picture and the style are captured by value, so the worker shares no variables
            // with this coroutine.
            auto compose = [picture, style = request.style] { return composePicture(picture, style); };
            picture = co_await platform::runOnWorker(std::move(compose));
        }
    } catch (...) {
        // The view logs what it is told: one fixed text, never the address
        // or a transport error that names it.
        picture = QImage();
    }
    // This must remain the last use of the response, because Qt may delete it once finished() is
    // out. After a failure the picture is null, which selects the error text.
    response->finishWith(picture, QString::fromLatin1(kPictureFailed));
}

} // namespace

QQuickImageResponse *VantoNetworkImageProvider::requestImageResponse(const QString &id, const QSize &)
{
    auto *response = new VantoPictureResponse;
    // Called on the engine's loader thread; caches and downloads live on
    // the UI thread, and finished() comes after this returns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [response, request = PictureRequest::fromId(id)] {
            if (request)
                servePictureResponse(response, *request);
            else
                response->finishWith({}, QString::fromLatin1(kPictureFailed));
        },
        Qt::QueuedConnection);
    return response;
}

VantoAssetImageProvider::VantoAssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage VantoAssetImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const std::optional<PictureRequest> request = PictureRequest::fromId(id);
    if (!request)
        return {};
    const QImage shown = cache_.picture(id, requestedSize, [&request, requestedSize] {
        const bool sized = request->decodeSize.width() > 0 || request->decodeSize.height() > 0;
        // A size in the request wins if either side is set. Otherwise the view's size is used with
        // unset sides raised to 0, so (-1, 200) becomes (0, 200).
        const QSize decodeSize = sized ? request->decodeSize : requestedSize.expandedTo(QSize(0, 0));
        const QImage picture = toDrawnFormat(decodePictureFile(QStringLiteral(":/") + request->target, decodeSize));
        return picture.isNull() ? picture : composePicture(picture, request->style);
    });
    if (shown.isNull())
        return {};
    if (size)
        *size = shown.size();
    return shown;
}

} // namespace movra::vanto_image
