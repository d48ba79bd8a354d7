/*
 * Paints a five-pointed star, filled or as an outline, in a colour set from outside. The two
 * setters store a value, announce it and request a repaint only when it differs from the current
 * one. Painting passes the item's state to a free function that builds the star anew in design
 * units and scales it to the item.
 */
#include "shared/widgets/collect_star_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace movra::shared {

void paintCollectStar(QPainter &painter, const QSizeF &size, const QColor &color, bool collected)
{
    if (!(size.width() > 0) || !(size.height() > 0))
        return;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36° apart, starting straight up and alternating between the outer and inner
        // radius: i = 0 gives (30, 2.5), i = 1 about (37.5, 19.6).
        const double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? 27.5 : 12.8;
        const QPointF point(30 + radius * std::cos(angle), 30 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 60, size.height() / 60);
    if (collected)
        painter.fillPath(star, color);
    // Half the pen width reaches 2 units past the tips, 29.5 from the centre, so the outline still
    // fits the 60-unit square.
    painter.strokePath(star, QPen(color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

CollectStarItem::CollectStarItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CollectStarItem::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void CollectStarItem::setCollected(bool collected)
{
    if (collected == collected_)
        return;
    collected_ = collected;
    emit collectedChanged();
    update();
}

void CollectStarItem::paint(QPainter *painter) { paintCollectStar(*painter, size(), color_, collected_); }

} // namespace movra::shared

#include "moc_collect_star_item.cpp"
