#pragma once

#include "vanto_handwriting_keyboard/src/model/handwriting_point.h"

#include <QColor>

class QPainter;
class QPainterPath;

namespace movra::handwriting {

// A stroke of two or more points as one path: quadratic segments through
// the midpoints of consecutive points, ending at the last midpoint.
QPainterPath handwritingStrokePath(const HandwritingStroke &stroke);

// Paints the drawing: one-point strokes as dots of the ink width, longer
// ones as round-capped paths.
void paintHandwriting(QPainter &painter, const HandwritingDrawing &drawing, const QColor &ink, qreal inkWidth);

} // namespace movra::handwriting
