/*
 * Finds out whether one book jumped to the front of a grid, and how far each cell then lies from
 * its old place. The index from customBookMoveFromIndex is the `moveFrom` that
 * customBookSlideOffset expects.
 */
#include "features/wordbook/my_book/presentation/widgets/custom_book_slide.h"

#include <algorithm>

namespace movra::features::wordbook::my_book {

namespace {

std::optional<int> customBookMovedToFront(const CustomBookIds &oldIds, const CustomBookIds &newIds)
{
    if (oldIds.size() != newIds.size() || newIds.size() <= 1 || !newIds.front())
        return std::nullopt;
    const auto found = std::find(oldIds.begin(), oldIds.end(), newIds.front());
    const auto k = static_cast<std::size_t>(found - oldIds.begin());
    if (found == oldIds.end() || k == 0)
        return std::nullopt;
    // Old 5,6,7,8 and new 7,5,6,8 give k = 2: cells 1 and 2 must hold the old 0 and 1, and cell 3
    // its old book.
    for (std::size_t i = 1; i <= k; ++i) {
        if (newIds[i] != oldIds[i - 1])
            return std::nullopt;
    }
    for (std::size_t j = k + 1; j < newIds.size(); ++j) {
        if (newIds[j] != oldIds[j])
            return std::nullopt;
    }
    return static_cast<int>(k);
}

} // namespace

std::optional<int> customBookMoveFromIndex(const CustomBookIds &oldIds, const CustomBookIds &newIds,
                                           std::optional<int> current)
{
    if (oldIds == newIds)
        return current;
    return customBookMovedToFront(oldIds, newIds);
}

QPointF customBookSlideOffset(int cell, std::optional<int> moveFrom, int columns)
{
    if (!moveFrom || cell > *moveFrom || columns <= 0)
        return {0.0, 0.0};
    // With moveFrom 3 and 3 columns, cell 0 starts at (0, 1.1) and cell 3, coming from cell 2, at
    // (2.2, -1.1).
    const int old = cell == 0 ? *moveFrom : cell - 1;
    return {(old % columns - cell % columns) * 1.1, (old / columns - cell / columns) * 1.1};
}

} // namespace movra::features::wordbook::my_book
