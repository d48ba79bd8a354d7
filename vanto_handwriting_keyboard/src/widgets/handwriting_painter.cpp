/*
 * Draws a handwriting as smoothed strokes. Each stroke is handled alone: an empty one is skipped,
 * a single point becomes a filled dot, and a longer one is turned into a path and outlined with
 * the pen.
 */
#include "vanto_handwriting_keyboard/src/widgets/handwriting_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace movra::handwriting {

QPainterPath handwritingStrokePath(const HandwritingStroke &stroke)
{
    QPainterPath path;
    if (stroke.size() < 2)
        return path;
    path.moveTo(stroke.front().x, stroke.front().y);
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const QPointF p(stroke[i].x, stroke[i].y);
        const QPointF q(stroke[i + 1].x, stroke[i + 1].y);
        // Each point is the control point and the midpoints are the ends, so neighbouring curves
        // meet without a corner. Points (0,0), (10,0), (10,10) give a straight piece to (5,0),
        // then a curve around (10,0) to (10,5).
        path.quadTo(p, (p + q) / 2);
    }
    return path;
}

void paintHandwriting(QPainter &painter, const HandwritingDrawing &drawing, const QColor &ink, qreal inkWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(ink, inkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const HandwritingStroke &stroke : drawing) {
        if (stroke.empty())
            continue;
        if (stroke.size() == 1) {
            // A dot is filled without an outline, which would widen it beyond the ink width.
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(QPointF(stroke.front().x, stroke.front().y), inkWidth / 2, inkWidth / 2);
            continue;
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(handwritingStrokePath(stroke));
    }
    painter.restore();
}

} // namespace movra::handwriting
