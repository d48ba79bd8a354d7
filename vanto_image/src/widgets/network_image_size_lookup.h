#pragma once

// NetworkImageSizeLookup (QML): the intrinsic size of the picture at `url`
// through NetworkImageSizeResolver. `found` once a size is known; a failed
// lookup ends with `finished` and no size.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace movra::vanto_image {

class NetworkImageSizeLookup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY resultChanged)
    Q_PROPERTY(bool found READ found NOTIFY resultChanged)
    Q_PROPERTY(int pixelWidth READ pixelWidth NOTIFY resultChanged)
    Q_PROPERTY(int pixelHeight READ pixelHeight NOTIFY resultChanged)

public:
    explicit NetworkImageSizeLookup(QObject *parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString &url);
    bool finished() const { return finished_; }
    bool found() const { return width_ > 0 && height_ > 0; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

signals:
    void urlChanged();
    void resultChanged();

private:
    void apply(int width, int height, bool finished);

    QString url_;
    bool finished_ = false;
    int width_ = 0;
    int height_ = 0;
    quint64 generation_ = 0;
};

} // namespace movra::vanto_image
