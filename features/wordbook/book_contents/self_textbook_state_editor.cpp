/*
 * Edits the units and pages of a textbook as pure functions: each takes a state, checks the
 * indexes, works on a copy and returns it, or returns the state unchanged when an index does not
 * fit. Both moves share swapWithNeighbour, and the page edits copy the unit's page list, change
 * the copy and rebuild the unit around it.
 */
#include "features/wordbook/book_contents/self_textbook_state_editor.h"

#include <utility>

namespace movra::features::wordbook::book_contents {

namespace {

bool selfEditorIndexIn(int index, std::size_t size)
{
    // The sign is tested first, so the cast to the unsigned type only sees indexes from 0 up.
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Checks both places before swapping, so a refused move leaves the items unchanged. In a list of
// three, index 0 moved up targets -1 and index 2 moved down targets 3; both return false.
template <class T>
bool swapWithNeighbour(std::vector<T> &items, int index, int direction)
{
    const int target = direction == static_cast<int>(SelfTextbookMove::up) ? index - 1 : index + 1;
    if (!selfEditorIndexIn(index, items.size()) || !selfEditorIndexIn(target, items.size()))
        return false;
    std::swap(items[static_cast<std::size_t>(index)], items[static_cast<std::size_t>(target)]);
    return true;
}

} // namespace

BookContentsState SelfTextbookStateEditor::removeUnit(const BookContentsState &state, int unitIndex)
{
    if (!selfEditorIndexIn(unitIndex, state.selfUnitList.size()))
        return state;
    BookContentsState next = state;
    next.selfUnitList.erase(next.selfUnitList.begin() + unitIndex);
    return next;
}

BookContentsState SelfTextbookStateEditor::moveUnit(const BookContentsState &state, int direction, int unitIndex)
{
    BookContentsState next = state;
    if (!swapWithNeighbour(next.selfUnitList, unitIndex, direction))
        return state;
    return next;
}

BookContentsState SelfTextbookStateEditor::movePage(const BookContentsState &state, int direction, int pageIndex,
                                                    int unitIndex)
{
    if (!selfEditorIndexIn(unitIndex, state.selfUnitList.size()))
        return state;
    const shared::BookUnitPageBean &unit = state.selfUnitList[static_cast<std::size_t>(unitIndex)];
    // A null page list is read as empty, so no pageIndex fits and the state comes back unchanged,
    // with the list still null.
    std::vector<shared::BookPageBean> pages = unit.bookPageDtoList.value_or(std::vector<shared::BookPageBean>{});
    if (!swapWithNeighbour(pages, pageIndex, direction))
        return state;
    BookContentsState next = state;
    // The unit is rebuilt from its named fields, so a field added to BookUnitPageBean must be
    // carried over here and in both renames.
    next.selfUnitList[static_cast<std::size_t>(unitIndex)] =
        shared::BookUnitPageBean{.bookPageDtoList = std::move(pages), .unitId = unit.unitId, .unitName = unit.unitName};
    return next;
}

BookContentsState SelfTextbookStateEditor::renameUnit(const BookContentsState &state, int unitIndex,
                                                      const QString &name)
{
    if (!selfEditorIndexIn(unitIndex, state.selfUnitList.size()))
        return state;
    BookContentsState next = state;
    const shared::BookUnitPageBean &unit = state.selfUnitList[static_cast<std::size_t>(unitIndex)];
    next.selfUnitList[static_cast<std::size_t>(unitIndex)] =
        shared::BookUnitPageBean{.bookPageDtoList = unit.bookPageDtoList, .unitId = unit.unitId, .unitName = name};
    // Reached only after the index check, so a refused rename leaves the unit in editing.
    next.editingUnitIndex.reset();
    return next;
}

BookContentsState SelfTextbookStateEditor::renamePage(const BookContentsState &state, const QString &name,
                                                      int pageIndex, int unitIndex)
{
    if (!selfEditorIndexIn(unitIndex, state.selfUnitList.size()))
        return state;
    const shared::BookUnitPageBean &unit = state.selfUnitList[static_cast<std::size_t>(unitIndex)];
    std::vector<shared::BookPageBean> pages = unit.bookPageDtoList.value_or(std::vector<shared::BookPageBean>{});
    if (!selfEditorIndexIn(pageIndex, pages.size()))
        return state;
    // The page keeps its id: the old element is read to build the new one before the assignment
    // replaces it.
    pages[static_cast<std::size_t>(pageIndex)] =
        shared::BookPageBean{.pageId = pages[static_cast<std::size_t>(pageIndex)].pageId, .pageName = name};
    BookContentsState next = state;
    next.selfUnitList[static_cast<std::size_t>(unitIndex)] =
        shared::BookUnitPageBean{.bookPageDtoList = std::move(pages), .unitId = unit.unitId, .unitName = unit.unitName};
    next.pageEditingUnitIndex.reset();
    next.pageEditingPageIndex.reset();
    return next;
}

} // namespace movra::features::wordbook::book_contents
