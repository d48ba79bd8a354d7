/*
 * Picks a colour for a score and fills a corner triangle with it. A new colour set on the item
 * schedules a repaint, and paint() then draws with the stored colour at the item's current size.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_score_badge.h"

#include <QPainter>
#include <QPainterPath>

namespace movra::features::sentence::ai_speaking_detail {

// Both bounds are exclusive: 81 is high, 80 and 61 are medium, 60 is low, and so is the -1 of an
// unevaluated sentence.
QColor readAfterScoreColor(int score)
{
    if (score > 80)
        return kScoreHigh;
    if (score > 60)
        return kScoreMedium;
    return kScoreLow;
}

void paintScoreTriangle(QPainter &painter, const QSizeF &size, const QColor &colour)
{
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(size.width(), 0);
    triangle.lineTo(size.width(), size.height());
    triangle.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, colour);
}

ReadAfterScoreTriangle::ReadAfterScoreTriangle(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void ReadAfterScoreTriangle::setColor(const QColor &colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    ++repaints_;
    update();
    emit colorChanged();
}

void ReadAfterScoreTriangle::paint(QPainter *painter)
{
    paintScoreTriangle(*painter, size(), colour_);
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_read_after_score_badge.cpp"
