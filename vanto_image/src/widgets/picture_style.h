#pragma once

// What is done to a decoded picture before it is shown: a source-in tint,
// and, when the box is known, the box fit with an oval or rounded clip
// painted into a picture of the box's pixel size. Also the image provider
// address that carries a picture request.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace movra::vanto_image {

struct PictureStyle
{
    // Not valid, or fully transparent: no tint.
    QColor tint;
    bool circle = false;
    // In pixels; 0: none. `circle` wins.
    double radius = 0;
    // The box in pixels; empty while a side is open.
    QSize box;
    // fill, contain, cover, fitWidth, fitHeight, none, scaleDown
    QString fit = QStringLiteral("scaleDown");

    bool clips() const { return circle || radius > 0; }
    // The picture is painted into the box here (the view then stretches
    // it): a clip, or a fit the view cannot do itself.
    bool composesIntoBox() const;

    // From the view's style map (color, circle, radius, boxWidth,
    // boxHeight in logical pixels, fit, devicePixelRatio).
    static PictureStyle fromViewStyle(const QVariantMap &style);
};

// The tint, then the fit and clip into the box when composesIntoBox(),
// else the clip over the picture's own bounds.
QImage composePicture(const QImage &picture, const PictureStyle &style);

// A picture request as the image provider's id (URL-safe).
struct PictureRequest
{
    // The network address or the asset path.
    QString target;
    QSize decodeSize;
    PictureStyle style;

    QString toId() const;
    static std::optional<PictureRequest> fromId(const QString &id);
};

} // namespace movra::vanto_image
