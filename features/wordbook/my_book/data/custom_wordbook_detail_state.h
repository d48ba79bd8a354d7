#pragma once

// What the custom wordbook detail shows: the book's name and units, the
// loaded words of the selected unit with its paging and total, the cover
// mode, edit mode with its checks, the word awaiting a single delete and the
// article switch. Replaced as a whole on every change.

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::my_book {

struct CustomWordbookDetailState
{
    QString bookName;
    std::vector<SelfBookUnitDataBean> unitList;
    int tabCurrentIndex = 0;
    // courseId of the selected unit; 0 without units.
    qint64 unitId = 0;
    std::vector<SelfWordsListBean> wordList;
    bool canLoadMore = false;
    qint64 wordsTotal = 0;
    // A page of words is on the wire.
    bool isLoading = false;
    // WordShowType: 0 all, 1 cover the meanings, 2 cover the words.
    int showIndex = 0;
    bool checkedAll = false;
    // Checked word ids in the order checked.
    std::vector<qint64> selectWordList;
    // Edit mode: check boxes and the check bar.
    bool showAllcheck = false;
    // The word a single delete will remove; -1 none.
    qint64 removeWordId = -1;
    bool showWordWriting = false;

    bool operator==(const CustomWordbookDetailState &) const = default;
};

} // namespace movra::features::wordbook::my_book
