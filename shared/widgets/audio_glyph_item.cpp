/*
 * Builds clockwise arc paths and holds the progress value of painted glyphs, with one negative
 * value standing for the still picture.
 */
#include "shared/widgets/audio_glyph_item.h"

#include <numbers>

namespace movra::shared {

QPainterPath clockwiseArcPath(QPointF centre, qreal radius, qreal fromRadians, qreal sweepRadians)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal toDegrees = 180 / std::numbers::pi;
    QPainterPath path;
    // Qt measures arc angles counter-clockwise in degrees, hence the negation: a sweep of pi/2
    // becomes -90.
    path.arcMoveTo(box, -fromRadians * toDegrees);
    path.arcTo(box, -fromRadians * toDegrees, -sweepRadians * toDegrees);
    return path;
}

AudioGlyphItem::AudioGlyphItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AudioGlyphItem::setProgress(qreal progress)
{
    // All negative values collapse to -1, so going from -0.5 to -2 neither repaints nor signals.
    if (progress < 0)
        progress = -1;
    if (assignAndRepaint(progress_, progress))
        emit progressChanged();
}

std::optional<qreal> AudioGlyphItem::progress() const
{
    if (progress_ < 0)
        return std::nullopt;
    return progress_;
}

} // namespace movra::shared

#include "moc_audio_glyph_item.cpp"
