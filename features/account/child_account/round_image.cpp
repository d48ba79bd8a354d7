/*
 * Loads a picture and paints its middle, cut to an ellipse that fills the item. Local pictures are
 * read immediately and http(s) ones asynchronously; both end in finish(), which sets picture and
 * status together. reply_ marks the one request whose answer counts.
 */
#include "features/account/child_account/round_image.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace movra::features::account {

namespace {

QString localPath(const QUrl &url)
{
    // The resource address qrc:/a/b.png becomes the path :/a/b.png. For schemes other than file,
    // toLocalFile() is empty, so the image stays null.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

} // namespace

RoundImage::RoundImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RoundImage::~RoundImage()
{
    if (reply_)
        reply_->abort();
}

void RoundImage::setSource(const QUrl &source)
{
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    // While QML is still creating the item only the address is kept; componentComplete() starts
    // the load.
    if (isComponentComplete())
        load();
}

void RoundImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void RoundImage::load()
{
    if (reply_) {
        // abort() emits finished() itself, so without disconnecting first the old reply would
        // report an error for the new source.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    // The old picture goes now, so it is not shown while the new source loads.
    image_ = {};
    update();
    if (source_.isEmpty()) {
        setStatus(Null);
        return;
    }
    const QString scheme = source_.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        QImage image(localPath(source_));
        finish(std::move(image));
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    QNetworkAccessManager *network = engine ? engine->networkAccessManager() : nullptr;
    if (!network) {
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    QNetworkRequest request(source_);
    reply_ = network->get(request);
    connect(reply_, &QNetworkReply::finished, this, [this, reply = reply_] {
        if (!reply)
            return;
        reply->deleteLater();
        // An outdated reply is released but may not touch the picture.
        if (reply != reply_)
            return;
        reply_ = nullptr;
        QImage image;
        // A failed request or undecodable data leaves the image null, which finish() turns into
        // Error.
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        finish(std::move(image));
    });
}

void RoundImage::finish(QImage image)
{
    image_ = std::move(image);
    setStatus(image_.isNull() ? Error : Ready);
    update();
}

void RoundImage::setStatus(Status status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

void RoundImage::paint(QPainter *painter)
{
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    QPainterPath circle;
    circle.addEllipse(bounds);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    // Cover: the picture's middle square fills the circle.
    const QSizeF imageSize = image_.size();
    // The larger ratio makes the picture cover the item: 200 x 100 in a 50 x 50 item gives
    // max(0.25, 0.5) = 0.5, so 100 x 100 source pixels are drawn, starting at x = 50, y = 0.
    const qreal scale = std::max(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
    const QSizeF shown(bounds.width() / scale, bounds.height() / scale);
    const QRectF sourceRect((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2,
                            shown.width(), shown.height());
    painter->drawImage(bounds, image_, sourceRect);
}

} // namespace movra::features::account

#include "moc_round_image.cpp"
