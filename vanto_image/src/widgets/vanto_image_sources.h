#pragma once

// The QML singleton VantoImageSources: the decode size rule and the image
// provider addresses that the views show.

#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::vanto_image {

class VantoImageSources : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VantoImageSources)
    QML_SINGLETON

public:
    explicit VantoImageSources(QObject *parent = nullptr);

    // NaN: the side is not given; Infinity: the layout is unbounded.
    Q_INVOKABLE QSize decodeSize(double width, double height, double layoutMaxWidth, double layoutMaxHeight,
                                 double devicePixelRatio) const;
    // "image://vantoimage/..."; empty for an empty address.
    Q_INVOKABLE QString networkSource(const QString &url, QSize decodeSize, const QVariantMap &style) const;
    // "image://vantoasset/..."; empty for an empty path.
    Q_INVOKABLE QString assetSource(const QString &asset, const QVariantMap &style) const;
    // Whether the provider paints the picture into its box (the view then
    // stretches it).
    Q_INVOKABLE bool composesIntoBox(const QVariantMap &style) const;
};

} // namespace movra::vanto_image
