/*
 * Paints the bubble in two layers: a blurred shadow and, on top of it, the same outline filled
 * sharp. The shadow is drawn into an offscreen image in device pixels, blurred by repeated box
 * passes along rows and columns, and then drawn back at the item's size. A changed property emits
 * shapeChanged, which schedules a repaint.
 */
#include "features/account/switcher/user_dropdown_bubble.h"

#include "features/account/switcher/user_dropdown_bubble_border.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace movra::features::account {

namespace {

// One box blur pass over the alpha of a premultiplied image, along rows
// (horizontal) or columns.
void boxBlurAlpha(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> alpha(length);
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> QRgb & {
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
        };
        // The line's alpha is copied first, because the loop below overwrites pixels whose old
        // values it still has to subtract from the sum.
        for (int i = 0; i < length; ++i)
            alpha[i] = qAlpha(at(i));
        // Beyond both ends the edge pixel is repeated, so the sum holds a full window of samples
        // from the start. With radius 2 the first sum is three times pixel 0 plus pixels 1 and 2.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += alpha[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            const int a = sum / window;
            const QRgb old = at(i);
            // The colour channels are premultiplied and have to change in step with alpha: when
            // alpha falls from 200 to 100, red, green and blue are halved too.
            const double f = qAlpha(old) ? double(a) / qAlpha(old) : 0;
            at(i) = qRgba(std::min(255, int(qRed(old) * f)), std::min(255, int(qGreen(old) * f)),
                          std::min(255, int(qBlue(old) * f)), a);
            // Slides the window one pixel on by adding the sample that enters and taking off the
            // one that leaves, so the cost per pixel does not grow with the radius.
            sum += alpha[std::min(i + radius + 1, length - 1)] - alpha[std::max(i - radius, 0)];
        }
    }
}

} // namespace

UserDropdownBubble::UserDropdownBubble(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &UserDropdownBubble::shapeChanged, this, [this] { update(); });
}

void UserDropdownBubble::paint(QPainter *painter)
{
    const qreal margin = std::max<qreal>(0, shadowBlur_);
    // An item of 120 by 100 with blur 10 and offset 4 leaves a body of 100 by 76 at (10, 10).
    // Negative values reserve no room.
    const QRectF body(margin, margin, width() - 2 * margin, height() - 2 * margin - std::max<qreal>(0, shadowOffsetY_));
    const UserDropdownBubbleBorder border{cornerRadius_, arrowWidth_, arrowHeight_, arrowOffset_};
    const QPainterPath path = border.outerPath(body);
    if (path.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);

    if (shadowColor_.alpha() > 0) {
        // Without a window the ratio falls back to 1, one image pixel per logical unit.
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        QImage shadow(QSize(std::ceil(width() * dpr), std::ceil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            p.translate(0, shadowOffsetY_);
            p.fillPath(path, shadowColor_);
        }
        // Three box passes come close to a Gaussian of the blur's size.
        const int radius = std::max(1, int(std::round(shadowBlur_ * dpr / 4)));
        // A blur of 16 at a pixel ratio of 2 gives a radius of 8. The radius is at least 1, so
        // even a blur of 0 softens the shadow's edge a little.
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurAlpha(shadow, radius, true);
            boxBlurAlpha(shadow, radius, false);
        }
        painter->drawImage(QRectF(0, 0, width(), height()), shadow);
    }
    painter->fillPath(path, color_);
}

} // namespace movra::features::account

#include "moc_user_dropdown_bubble.cpp"
