/*
 * Paints a loudspeaker with two sound waves, either at rest or at one moment of a pulsing
 * animation. The item hands its size, colour and current progress to the free painting function,
 * which keeps no state between calls. The speaker body is drawn in the full colour first; the pen
 * is then faded for the waves alone.
 */
#include "shared/widgets/chat_play_glyph_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace movra::shared {


void paintChatPlayGlyph(QPainter &painter, const QSizeF &size, const QColor &color, std::optional<qreal> progress)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!(size.width() > 0) || !(size.height() > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 48, size.height() / 45);
    QPen pen(color, 3.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath speaker;
    speaker.moveTo(9.6, 16.6);
    speaker.lineTo(17.4, 16.6);
    speaker.lineTo(22.6, 10.6);
    speaker.lineTo(22.6, 34.4);
    speaker.lineTo(17.4, 28.4);
    speaker.lineTo(9.6, 28.4);
    speaker.closeSubpath();
    painter.drawPath(speaker);

    qreal k = 1;
    qreal h = 1;
    if (progress) {
        // Maps progress to a swing between 0 and 1: progress 0.25 gives u = 1, so radii grow by 14
        // % at full opacity, and 0.75 gives u = 0, the plain radii at 15 % opacity.
        const qreal u = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * *progress);
        k = 1 + 0.14 * u;
        h = 0.15 + 0.85 * u;
    }
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * h);
    pen.setColor(faded);
    painter.setPen(pen);
    painter.drawPath(clockwiseArcPath({24, 22.5}, 6 * k, -0.85, 1.7));
    painter.drawPath(clockwiseArcPath({24, 22.5}, 10.5 * k, -0.95, 1.9));
    painter.restore();
}

ChatPlayGlyphItem::ChatPlayGlyphItem(QQuickItem *parent) : AudioGlyphItem(parent) {}

void ChatPlayGlyphItem::setColor(const QColor &c)
{
    if (assignAndRepaint(color_, c))
        emit colorChanged();
}

void ChatPlayGlyphItem::paint(QPainter *painter) { paintChatPlayGlyph(*painter, size(), color_, progress()); }

} // namespace movra::shared

#include "moc_chat_play_glyph_item.cpp"
