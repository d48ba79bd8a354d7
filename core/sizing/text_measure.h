#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>

namespace movra::core {

// The largest single-line width and the largest line height over the texts
// in that font (0 x 0 for no texts), so that tab bars and buttons can be
// sized to their longest label. Texts are not scaled.
QSizeF measureMaxSingleLineTextSize(const QStringList &texts, const QFont &font,
                                    Qt::LayoutDirection direction = Qt::LeftToRight);

} // namespace movra::core
