// The move-to-front of the custom books' grid: which change is a single
// book moved to the front, and where each cell's slide starts.

#include "features/wordbook/my_book/presentation/widgets/custom_book_slide.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book {
namespace {

// A move is reported as the old index of the book that is now first, and only if the other books
// kept their order. Pinning 3 in {1, 2, 3, 4, 5} gives {3, 1, 2, 4, 5}, so the answer is 2.
TEST(CustomBookSlideTest, FindsTheBookMovedToTheFront)
{
    struct Case
    {
        const char *name;
        CustomBookIds before, after;
        std::optional<int> current, expected;
    };
    // Stands for a book without an id in the lists below; such a book at the front cannot be
    // matched to an old place.
    const std::optional<qint64> none;
    // The current index comes back just when the order is unchanged; a deleted or added book drops
    // it. In "a tail reordered" book 2 could have come from index 1, but that move alone would
    // give {2, 1, 3, 4}, so the swapped 4 and 3 rule it out.
    const std::vector<Case> cases{
        {"the third of five pinned", {1, 2, 3, 4, 5}, {3, 1, 2, 4, 5}, std::nullopt, 2},
        {"the last pinned", {1, 2, 3}, {3, 1, 2}, std::nullopt, 2},
        {"the first pinned: same order keeps the index", {1, 2, 3}, {1, 2, 3}, 2, 2},
        {"a rename reload in the same order", {1, 2, 3}, {1, 2, 3}, std::nullopt, std::nullopt},
        {"a book deleted", {1, 2, 3}, {1, 3}, 1, std::nullopt},
        {"a book added", {1, 2}, {4, 1, 2}, 1, std::nullopt},
        {"the third of four pinned", {1, 2, 3, 4}, {3, 1, 2, 4}, std::nullopt, 2},
        {"not a single move", {1, 2, 3, 4}, {3, 2, 1, 4}, std::nullopt, std::nullopt},
        {"a tail reordered", {1, 2, 3, 4}, {2, 1, 4, 3}, std::nullopt, std::nullopt},
        {"an unknown first book", {1, 2, 3}, {9, 1, 2}, std::nullopt, std::nullopt},
        {"a first book without an id", {1, none, 3}, {none, 1, 3}, std::nullopt, std::nullopt},
        {"one book", {1}, {2}, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(customBookMoveFromIndex(c.before, c.after, c.current), c.expected);
    }
}

TEST(CustomBookSlideTest, CellsUpToTheMovedBookSlideFromTheirOldCell)
{
    struct Case
    {
        const char *name;
        int columns;
        std::optional<int> moveFrom;
        std::vector<QPointF> offsets; // per cell
    };
    // An offset is the old cell minus the new one, with 1.1 per column or row. With two columns
    // and a move from 2, cell 2 shows the book of old cell 1: one column right and one row up,
    // {1.1, -1.1}. Cell 0 shows that of old cell 2, one row down, {0.0, 1.1}. Cells behind the
    // moved index stay at zero.
    const std::vector<Case> cases{
        {"the third of five in two columns", 2, 2,
         {{0.0, 1.1}, {-1.1, 0.0}, {1.1, -1.1}, {0.0, 0.0}, {0.0, 0.0}}},
        {"the third of five in three columns", 3, 2,
         {{2.2, 0.0}, {-1.1, 0.0}, {-1.1, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
        {"the fifth of five in three columns", 3, 4,
         {{1.1, 1.1}, {-1.1, 0.0}, {-1.1, 0.0}, {2.2, -1.1}, {-1.1, 0.0}}},
        {"no move", 2, std::nullopt, {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int cell = 0; cell < static_cast<int>(c.offsets.size()); ++cell) {
            const QPointF offset = customBookSlideOffset(cell, c.moveFrom, c.columns);
            // Multiples of 1.1 are not exact in binary, hence a tolerance instead of equality.
            EXPECT_NEAR(offset.x(), c.offsets[cell].x(), 1e-9) << "cell " << cell;
            EXPECT_NEAR(offset.y(), c.offsets[cell].y(), 1e-9) << "cell " << cell;
        }
    }
}

} // namespace
} // namespace movra::features::wordbook::my_book
