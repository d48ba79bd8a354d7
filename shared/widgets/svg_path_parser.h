#pragma once

#include <QPainterPath>
#include <QString>

namespace movra::shared {

// The path of an SVG path text with absolute M, L, H, V, C and Z commands
// only. Text before the first command is ignored; a text without a command
// gives an empty path. A piece that is no number (a relative or other
// command letter inside a command's numbers) throws std::invalid_argument.
QPainterPath parseSvgPath(const QString &text);

} // namespace movra::shared
