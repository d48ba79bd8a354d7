#pragma once

// What the unit list editor shows: the book's cover, name and creation time
// and its units in the book's order. Replaced as a whole on every change.

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::my_book {

struct UnitListEditState
{
    std::optional<QString> bookCover;
    std::optional<QString> bookName;
    // As the server formats it.
    std::optional<QString> createTimeStr;
    std::vector<SelfBookUnitDataBean> unitList;

    bool operator==(const UnitListEditState &) const = default;
};

} // namespace movra::features::wordbook::my_book
