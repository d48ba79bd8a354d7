#pragma once

// The size a network picture is decoded at: the width in force (or the
// layout's maximum width) times the device pixel ratio, else the height the
// same way; one axis only, so the picture keeps its proportions.

#include <QSize>

namespace movra::vanto_image {

// NaN for a side not given; infinity for an unbounded layout side. The
// result has at most one non-zero side; (0, 0) decodes at full size.
QSize imageDecodeSize(double width, double height, double layoutMaxWidth, double layoutMaxHeight,
                      double devicePixelRatio);

} // namespace movra::vanto_image
