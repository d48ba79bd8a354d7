/*
 * Computes the entering offset of a grid cell from the moving index and column count alone.
 */
#include "features/wordbook/photo_reading_library/library_item_slide.h"

namespace movra::features::wordbook::photo_reading_library {

QPointF librarySlideStartOffset(int cell, std::optional<int> moving, int columns)
{
    if (!moving || (cell != *moving - 1 && cell != *moving))
        return {0.0, 0.0};
    QPointF base;
    if (columns <= 1)
        base = {0.0, 1.1};
    else if (*moving % 2 != 0)
        base = {1.0, 0.0};
    else
        base = {-1.0, 1.1};
    // Moving 3 in two columns: cell 2 starts at (1, 0), cell 3 at (-1, 0).
    return cell == *moving - 1 ? base : -base;
}

} // namespace movra::features::wordbook::photo_reading_library
