#pragma once

// The move-to-front of the custom books' grid. When the grid gets a new
// list, the move-from index is the old place of a single book that moved to
// the front (each book it passed one place on, the rest in place), none for
// any other change; an unchanged order keeps the index as it was. A cell at
// or before that index enters from its old cell, in cell sizes.

#include <QPointF>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace movra::features::wordbook::my_book {

using CustomBookIds = std::vector<std::optional<qint64>>;

std::optional<int> customBookMoveFromIndex(const CustomBookIds &oldIds, const CustomBookIds &newIds,
                                           std::optional<int> current);

QPointF customBookSlideOffset(int cell, std::optional<int> moveFrom, int columns);

} // namespace movra::features::wordbook::my_book
