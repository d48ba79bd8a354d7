/*
 * Draws the panel as one path, used in turn for the shadow, the fill and the border, so that all
 * three share the same pointer and corners. The shadow is painted into an image of its own in
 * device pixels, blurred there and then drawn beneath the rest. The item only hands its size and
 * style to the plain drawing function.
 */
#include "features/reading/presentation/reading_panel_background.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace movra::features::reading {

namespace {

// One pass of a box blur of `radius` over the alpha of a premultiplied
// image, along rows or columns.
void boxBlurPass(QImage &image, int radius, bool rows)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb & {
            return rows ? reinterpret_cast<QRgb *>(image.scanLine(l))[i] : reinterpret_cast<QRgb *>(image.scanLine(i))[l];
        };
        // The line is copied first, because the loop below overwrites pixels that the sliding
        // window still has to subtract.
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = at(i);
        long sum[4] = {0, 0, 0, 0};
        // Positions beyond the ends add nothing but still count in the divisor, so they act as
        // transparent pixels.
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[std::size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Fills the window for position 0 except its right end, which the loop adds before it
        // writes each pixel.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        // With radius 1 the count is 3, so alphas 0, 90, 0 become 30, 30, 30.
        const long count = 2L * radius + 1;
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            at(i) = qRgba(int(sum[1] / count), int(sum[2] / count), int(sum[3] / count), int(sum[0] / count));
            add(i - radius, -1);
        }
    }
}

// Three box blurs stand in for a normal blur of that sigma.
void blur(QImage &image, qreal sigma)
{
    // Three boxes of width 2r + 1 give a variance of r (r + 1).
    const int radius = std::max(1, int(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
    // A sigma of 4 gives radius 4, so boxes 9 pixels wide. Rows and then columns make each pass a
    // square box at a cost that does not grow with the radius.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, radius, true);
        boxBlurPass(image, radius, false);
    }
}

} // namespace

qreal panelPointerFraction(int index, int count, bool landscape)
{
    const int n = count > 0 ? count : 4;
    const int cards = landscape ? std::min(n, 4) : n;
    // There is at least one card here, so the bounds are valid. Index 1 of 4 gives 0.375, or 0.56
    // + 0.44 × 0.375 = 0.725 in landscape.
    const int i = std::clamp(index, 0, cards - 1);
    const qreal share = (i + 0.5) / cards;
    return landscape ? 0.56 + 0.44 * share : share;
}

QPainterPath panelOutline(QSizeF size, const PanelBackgroundStyle &style)
{
    const qreal w = size.width();
    const qreal bottom = size.height();
    const qreal h = style.pointerHeight;
    const qreal r = style.radius;
    const qreal cx = style.pointerLeft + style.pointerWidth / 2;
    // A width of 20, height 6 and depth 12 give a reach of 10 × 0.5 = 5 to each side. A depth of 0
    // or less uses the full half width.
    const qreal flank = style.pointerWidth / 2 * (style.pointerDepth > 0 ? h / style.pointerDepth : 1);
    QPainterPath path;
    path.moveTo(cx, 0);
    path.lineTo(cx + flank, h);
    path.lineTo(w - r, h);
    path.quadTo(w, h, w, h + r);
    path.lineTo(w, bottom);
    path.lineTo(0, bottom);
    path.lineTo(0, h + r);
    path.quadTo(0, h, r, h);
    path.lineTo(cx - flank, h);
    path.closeSubpath();
    return path;
}

void paintPanelBackground(QPainter &painter, QSizeF size, const PanelBackgroundStyle &style)
{
    const QPainterPath outline = panelOutline(size, style);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.shadow.isValid() && style.shadow.alpha() > 0) {
        const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Sized in device pixels: at ratio 2 a 300 × 200 panel gets a 600 × 400 image, and the
        // blur's sigma is scaled to match.
        QImage shadow((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before painting.
        shadow.fill(Qt::transparent);
        {
            // The scope ends this painter before the blur works on the pixels directly.
            QPainter shadowPainter(&shadow);
            shadowPainter.setRenderHint(QPainter::Antialiasing);
            shadowPainter.scale(scale, scale);
            shadowPainter.fillPath(outline.translated(0, style.shadowOffset), style.shadow);
        }
        blur(shadow, style.shadowBlur * scale);
        // Set only after painting, or the painter would apply the ratio on top of its own scale.
        shadow.setDevicePixelRatio(scale);
        painter.drawImage(QPointF(0, 0), shadow);
    }
    // A gradient needs both colours; with just one valid, the plain fill is used.
    if (style.gradientTop.isValid() && style.gradientBottom.isValid()) {
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, style.gradientTop);
        gradient.setColorAt(1, style.gradientBottom);
        painter.fillPath(outline, gradient);
    } else {
        painter.fillPath(outline, style.fill);
    }
    if (style.border.isValid() && style.borderWidth > 0)
        painter.strokePath(outline, QPen(style.border, style.borderWidth));
    painter.restore();
}

ReadingPanelBackground::ReadingPanelBackground(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void ReadingPanelBackground::paint(QPainter *painter)
{
    paintPanelBackground(*painter, size(), style_);
}

} // namespace movra::features::reading
