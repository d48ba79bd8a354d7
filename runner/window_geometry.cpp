/*
 * Scales position and extent separately, each truncated: 101 at 1.25 is 126.25 and becomes 126.
 */
#include "runner/window_geometry.h"

namespace movra::runner {

QRect scaleWindowGeometry(QPoint origin, QSize size, double scale)
{
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return QRect(scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height()));
}

} // namespace movra::runner
