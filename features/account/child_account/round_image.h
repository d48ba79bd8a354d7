#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

namespace movra::features::account {

// A picture cut to the circle that fills the item, as avatars show it.
// Network addresses load through the engine's network access; qrc: and
// file: pictures load at once. `status` follows Image's values.
class RoundImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit RoundImage(QQuickItem *parent = nullptr);
    ~RoundImage() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl &source);
    Status status() const { return status_; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void finish(QImage image);
    void setStatus(Status status);

    QUrl source_;
    Status status_ = Null;
    QImage image_;
    QPointer<QNetworkReply> reply_;
};

} // namespace movra::features::account
