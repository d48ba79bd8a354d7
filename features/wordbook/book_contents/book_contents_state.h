/*
 * Holds the whole book contents screen in one comparable value and describes edits to it as a
 * second struct of optional changes. A caller fills in just the changes it wants and passes them
 * to copyWith, which returns the next state. Fields that may be null use a nested optional there,
 * so that keeping and clearing stay distinct.
 */
#pragma once

// The one state of the book contents screen, for all three book kinds.

#include "features/reading/data/models/book_index_bean.h"

#include "shared/models/book_unit_info_bean.h"
#include "shared/models/self_book_unit_info_bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::book_contents {

// A change of a nullable field in copyWith: absent keeps the field,
// `setNull<T>()` sets it back to null, a value sets it.
template <class T>
using NullableChange = std::optional<std::optional<T>>;
template <class T>
NullableChange<T> setNull()
{
    // The outer optional is built from an empty inner one and so has a value; a
    // default-constructed NullableChange would mean keep instead.
    return NullableChange<T>(std::optional<T>());
}

// Declared ahead because copyWith names it by reference before its definition below.
struct BookContentsChanges;

struct BookContentsState
{
    std::optional<QString> bookCover;
    std::optional<QString> bookName;
    std::optional<QString> bookVersionName;
    std::optional<QString> uploadUser;
    std::optional<QString> uploadDesc;
    // 0 off the bookshelf, 1 on it; -1 hides the catalogue textbook's button.
    std::optional<qint64> collectStatus;
    std::optional<QString> bottomText;
    std::vector<shared::UnitInfoBean> unitList;
    std::vector<shared::BookUnitPageBean> selfUnitList;
    bool editShow = false;
    std::optional<int> editingUnitIndex;
    std::optional<int> pageEditingUnitIndex;
    // Belongs with pageEditingUnitIndex: SelfTextbookStateEditor::renamePage clears the two
    // together.
    std::optional<int> pageEditingPageIndex;
    std::vector<reading::BookIndexCatalogueBean> catalogueList;
    std::optional<qint64> chapterNum;
    std::optional<QString> startNum;
    std::optional<qint64> wordNum;
    std::optional<qint64> clickNum;
    int pageNumber = 1;
    bool loadingMore = false;
    bool hasMore = false;

    BookContentsState copyWith(const BookContentsChanges &changes) const;

    // Compares field by field, lists by content, so the bean types need an operator== of their
    // own.
    bool operator==(const BookContentsState &) const = default;
};

struct BookContentsChanges
{
    NullableChange<QString> bookCover;
    NullableChange<QString> bookName;
    NullableChange<QString> bookVersionName;
    NullableChange<QString> uploadUser;
    NullableChange<QString> uploadDesc;
    NullableChange<qint64> collectStatus;
    NullableChange<QString> bottomText;
    // An empty vector here empties the list; an absent one keeps it.
    std::optional<std::vector<shared::UnitInfoBean>> unitList;
    std::optional<std::vector<shared::BookUnitPageBean>> selfUnitList;
    std::optional<bool> editShow;
    NullableChange<int> editingUnitIndex;
    NullableChange<int> pageEditingUnitIndex;
    NullableChange<int> pageEditingPageIndex;
    std::optional<std::vector<reading::BookIndexCatalogueBean>> catalogueList;
    NullableChange<qint64> chapterNum;
    NullableChange<QString> startNum;
    NullableChange<qint64> wordNum;
    NullableChange<qint64> clickNum;
    std::optional<int> pageNumber;
    std::optional<bool> loadingMore;
    std::optional<bool> hasMore;
};

} // namespace movra::features::wordbook::book_contents
