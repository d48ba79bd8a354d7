#pragma once

#include <QRect>

namespace movra::runner {

// A window's logical geometry (96 dots per inch) in device pixels at
// `scale` (DPI / 96): every coordinate and extent multiplied and truncated
// toward zero.
QRect scaleWindowGeometry(QPoint origin, QSize size, double scale);

} // namespace movra::runner
