/*
 * Turns a view's style map into pixel values, carries them with a target and a decode size inside
 * an id string, and paints them onto a decoded picture. fromViewStyle() prepares what toId()
 * writes, fromId() rebuilds it on the other side, and composePicture() applies the tint first,
 * then either the box composition or a clip over the picture's own bounds. composesIntoBox() makes
 * that last choice from the style alone, so a view can ask the same question before any picture
 * exists.
 */
#include "vanto_image/src/widgets/picture_style.h"

#include <QPainter>
#include <QPainterPath>
#include <nlohmann/json.hpp>

#include <cmath>

namespace movra::vanto_image {

namespace {

struct FitRects
{
    QRectF source;
    QRectF target;
};

QRectF centredRect(QSizeF size, QSizeF within)
{
    return QRectF(QPointF((within.width() - size.width()) / 2, (within.height() - size.height()) / 2), size);
}

// Which part of the picture goes where in the box, as a box fit does.
FitRects fitPictureInBox(QSizeF picture, QSizeF box, const QString &fit)
{
    const QRectF whole(QPointF(0, 0), picture);
    const double toWidth = box.width() / picture.width();
    const double toHeight = box.height() / picture.height();
    if (fit == QLatin1String("fill"))
        return {whole, QRectF(QPointF(0, 0), box)};
    if (fit == QLatin1String("cover")) {
        // The larger scale leaves no gap, and the overflow is cropped equally from both ends. A
        // 400x200 picture in a 100x100 box scales by 0.5, so box / scale is 200x200 and the source
        // starts at x = 100.
        const double scale = std::max(toWidth, toHeight);
        return {centredRect(box / scale, picture), QRectF(QPointF(0, 0), box)};
    }
    if (fit == QLatin1String("fitWidth") || fit == QLatin1String("fitHeight")) {
        const double scale = fit == QLatin1String("fitWidth") ? toWidth : toHeight;
        // The named side fills the box and the other is cut to it. With fitWidth, 400x200 in a
        // 100x25 box scales by 0.25 to 100x50, is bounded to 100x25, and maps back to a 400x100
        // source starting at y = 50.
        const QSizeF shown = (picture * scale).boundedTo(box);
        return {centredRect(shown / scale, picture), centredRect(shown, box)};
    }
    if (fit == QLatin1String("none")) {
        // No scaling: source and target have equal size, and whatever exceeds the box is cropped
        // around the centre.
        const QSizeF shown = picture.boundedTo(box);
        return {centredRect(shown, picture), centredRect(shown, box)};
    }
    double scale = std::min(toWidth, toHeight); // contain
    // Any fit name not handled above lands here too and is never enlarged: a 50x50 picture in a
    // 100x100 box keeps scale 1 and is drawn at (25, 25).
    if (fit != QLatin1String("contain"))
        scale = std::min(scale, 1.0); // scaleDown
    return {whole, centredRect(picture * scale, box)};
}

QPainterPath pictureClipPath(const QRectF &bounds, const PictureStyle &style, double radiusScale)
{
    QPainterPath path;
    if (style.circle)
        path.addEllipse(bounds);
    else
        path.addRoundedRect(bounds, style.radius * radiusScale, style.radius * radiusScale);
    return path;
}

} // namespace

// Without a box this is false even for a clip, which composePicture() then applies to the
// picture's own bounds. With a box, a plain cover is left to the view, while a cover with a
// radius, or the default scaleDown, is painted here.
bool PictureStyle::composesIntoBox() const
{
    if (box.isEmpty())
        return false;
    return clips() || !(fit == QLatin1String("fill") || fit == QLatin1String("contain") || fit == QLatin1String("cover"));
}

PictureStyle PictureStyle::fromViewStyle(const QVariantMap &style)
{
    PictureStyle result;
    double ratio = style.value(QStringLiteral("devicePixelRatio"), 1.0).toDouble();
    if (!std::isfinite(ratio) || ratio <= 0)
        ratio = 1;
    const QVariant tint = style.value(QStringLiteral("color"));
    if (tint.isValid()) {
        // A fully transparent tint stays unset, so toId() leaves it out and it cannot trigger a
        // styling pass on its own.
        const QColor colour = tint.value<QColor>();
        if (colour.isValid() && colour.alpha() > 0)
            result.tint = colour;
    }
    result.circle = style.value(QStringLiteral("circle")).toBool();
    const double radius = style.value(QStringLiteral("radius")).toDouble();
    // Logical units become pixels: radius 8 at ratio 2 is stored as 16. Missing, negative or
    // non-finite values become 0, meaning no rounding.
    result.radius = std::isfinite(radius) && radius > 0 ? radius * ratio : 0;
    const double boxWidth = style.value(QStringLiteral("boxWidth")).toDouble();
    const double boxHeight = style.value(QStringLiteral("boxHeight")).toDouble();
    // Both sides must be finite and positive, otherwise the box keeps its default empty size.
    // Rounding up keeps the picture from being smaller than the view's area: 100.5 at ratio 1.5 is
    // 150.75 and becomes 151.
    if (std::isfinite(boxWidth) && std::isfinite(boxHeight) && boxWidth > 0 && boxHeight > 0)
        result.box = QSize(int(std::ceil(boxWidth * ratio)), int(std::ceil(boxHeight * ratio)));
    const QString fit = style.value(QStringLiteral("fit")).toString();
    if (!fit.isEmpty())
        result.fit = fit;
    return result;
}

QImage composePicture(const QImage &picture, const PictureStyle &style)
{
    if (picture.isNull())
        return picture;
    QImage tinted = picture;
    if (style.tint.isValid() && style.tint.alpha() > 0) {
        // SourceIn keeps the picture's alpha and replaces its colour, so the target needs an alpha
        // channel. The caller's picture stays untouched, and the enclosing block ends the painter
        // before the tinted image is read below.
        tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), style.tint);
    }
    if (style.composesIntoBox()) {
        QImage boxed(style.box, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; clearing them leaves the margins of the fit and
        // the corners outside the clip transparent.
        boxed.fill(Qt::transparent);
        QPainter painter(&boxed);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The clip follows the box and not the fitted picture, so a picture smaller than the box
        // may keep its square corners.
        if (style.clips())
            painter.setClipPath(pictureClipPath(QRectF(QPointF(0, 0), QSizeF(style.box)), style, 1.0));
        const FitRects rects = fitPictureInBox(QSizeF(tinted.size()), QSizeF(style.box), style.fit);
        painter.drawImage(rects.target, tinted, rects.source);
        return boxed;
    }
    if (!style.clips())
        return tinted;
    // An open side: the clip follows the picture, its radius scaled from
    // the decoded size to the box side that is known.
    QImage clipped(tinted.size(), QImage::Format_ARGB32_Premultiplied);
    clipped.fill(Qt::transparent);
    QPainter painter(&clipped);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    double radiusScale = 1.0;
    if (style.box.width() > 0)
        radiusScale = double(tinted.width()) / style.box.width();
    painter.setClipPath(pictureClipPath(QRectF(clipped.rect()), style, radiusScale));
    painter.drawImage(0, 0, tinted);
    return clipped;
}

// Optional fields are written only when they have an effect, and fromId() restores their defaults.
// The JSON object sorts its keys, so equal requests give equal ids, which matters where the id
// serves as a cache key.
QString PictureRequest::toId() const
{
    nlohmann::json fields{{"t", target.toStdString()},
                          {"dw", decodeSize.width()},
                          {"dh", decodeSize.height()},
                          {"f", style.fit.toStdString()}};
    if (style.tint.isValid() && style.tint.alpha() > 0)
        fields["c"] = style.tint.rgba();
    if (style.circle)
        fields["o"] = true;
    if (style.radius > 0)
        fields["r"] = style.radius;
    if (!style.box.isEmpty())
        fields["b"] = {style.box.width(), style.box.height()};
    return QString::fromLatin1(QByteArray::fromStdString(fields.dump()).toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<PictureRequest> PictureRequest::fromId(const QString &id)
{
    // The abort option makes a stray character reject the id; by default the decoder would skip it
    // and go on.
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object() test below. The contains() test must come before the lookup, since operator[] on
    // a const object requires the key to exist.
    const nlohmann::json fields = nlohmann::json::parse(decoded.decoded.toStdString(), nullptr, false);
    if (!fields.is_object() || !fields.contains("t") || !fields["t"].is_string())
        return std::nullopt;
    // Values of the wrong type, such as text under "dw", make the JSON accessors throw; the
    // handler turns that into an empty result.
    try {
        PictureRequest request;
        request.target = QString::fromStdString(fields["t"].get<std::string>());
        request.decodeSize = QSize(fields.value("dw", 0), fields.value("dh", 0));
        request.style.fit = QString::fromStdString(fields.value("f", std::string("scaleDown")));
        if (fields.contains("c"))
            request.style.tint = QColor::fromRgba(fields["c"].get<QRgb>());
        request.style.circle = fields.value("o", false);
        request.style.radius = fields.value("r", 0.0);
        if (fields.contains("b") && fields["b"].is_array() && fields["b"].size() == 2)
            request.style.box = QSize(fields["b"][0].get<int>(), fields["b"][1].get<int>());
        if (request.target.isEmpty())
            return std::nullopt;
        return request;
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
}

} // namespace movra::vanto_image
