#pragma once

// What the unit word editor shows: the unit's name and id, its words loaded
// so far in the server's order, whether more follow and whether the next
// page is on the wire. Replaced as a whole on every change.

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::my_book {

struct UnitWordEditListState
{
    QString unitName;
    // courseId of the unit the words belong to.
    qint64 unitId = 0;
    std::vector<SelfWordsListBean> wordList;
    bool haveNextPage = false;
    bool isLoadingMore = false;

    bool operator==(const UnitWordEditListState &) const = default;
};

} // namespace movra::features::wordbook::my_book
