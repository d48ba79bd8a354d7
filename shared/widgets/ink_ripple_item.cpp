/*
 * Paints a growing disc clipped to a rounded box, as a free function and as a Qt Quick item that
 * stores the parameters. Each setter ignores an unchanged value, and otherwise emits the one
 * shared change signal and schedules a repaint, in which paint passes the stored state on. The
 * item runs no animation itself: progress has to be driven from outside.
 */
#include "shared/widgets/ink_ripple_item.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace movra::shared {

void paintInkRipple(QPainter &painter, const QSizeF &size, qreal progress, const QPointF &origin,
                    const QColor &color, qreal cornerRadius)
{
    if (size.isEmpty() || progress <= 0 || color.alpha() == 0)
        return;
    // The distance to the farthest corner is the radius at full progress, so the disc then covers
    // the whole box. In a 100 by 60 box with origin (20, 0) that corner is (100, 60), at hypot(80,
    // 60) = 100, and progress 0.5 draws a radius of 50.
    const qreal farthest = std::max({std::hypot(origin.x(), origin.y()), std::hypot(size.width() - origin.x(), origin.y()),
                                     std::hypot(origin.x(), size.height() - origin.y()),
                                     std::hypot(size.width() - origin.x(), size.height() - origin.y())});
    const qreal radius = farthest * std::min<qreal>(progress, 1);
    // Capped at half the shorter side: 40 on a 100 by 60 box becomes 30.
    const qreal corner = std::clamp<qreal>(cornerRadius, 0, std::min(size.width(), size.height()) / 2);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(), size), corner, corner);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // This replaces the clip the painter had; restore brings the caller's clip back.
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(origin, radius, radius);
    painter.restore();
}

InkRippleItem::InkRippleItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void InkRippleItem::setProgress(qreal progress)
{
    if (progress == progress_)
        return;
    progress_ = progress;
    emit rippleChanged();
    update();
}

void InkRippleItem::setOrigin(const QPointF &origin)
{
    if (origin == origin_)
        return;
    origin_ = origin;
    emit rippleChanged();
    update();
}

void InkRippleItem::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    emit rippleChanged();
    update();
}

void InkRippleItem::setCornerRadius(qreal radius)
{
    if (radius == cornerRadius_)
        return;
    cornerRadius_ = radius;
    emit rippleChanged();
    update();
}

void InkRippleItem::paint(QPainter *painter)
{
    paintInkRipple(*painter, size(), progress_, origin_, color_, cornerRadius_);
}

} // namespace movra::shared

#include "moc_ink_ripple_item.cpp"
