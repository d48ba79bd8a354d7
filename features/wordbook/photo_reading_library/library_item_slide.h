#pragma once

// Where a cell of the library's grid starts its entering slide after a
// move-up, in cell sizes: only the two cells that swapped slide. The risen
// book (cell moving - 1) comes from the base offset, the book it passed
// (cell moving) from the opposite side. In one column the base is the row
// below; in two or more it is the right neighbour for an odd moving index
// and the lower left for an even one.

#include <QPointF>

#include <optional>

namespace movra::features::wordbook::photo_reading_library {

QPointF librarySlideStartOffset(int cell, std::optional<int> moving, int columns);

} // namespace movra::features::wordbook::photo_reading_library
