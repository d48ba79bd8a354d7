#pragma once

// What the favourites or the wrong words page shows: the loaded words with
// their paging and total, the mastery filter, the cover mode, edit mode with
// its checks, the word awaiting a single delete, the word whose mastered
// mark is on the wire and the article switch. Replaced as a whole.

#include "features/wordbook/my_book/data/word_book_word_item.h"

#include <vector>

namespace movra::features::wordbook::my_book {

struct SavedWordbookDetailState
{
    std::vector<WordBookWordItem> wordList;
    bool canLoadMore = false;
    // As the server counted it in the last page.
    qint64 totalSize = 0;
    // The next wrong-word page's cursor.
    qint64 lastWrongId = 0;
    bool isLoadding = false;
    // WordShowType: 0 all, 1 cover the meanings, 2 cover the words.
    int showIndex = 0;
    // The filter sent: 0 all, 4 not mastered, 3 mastered.
    qint64 wordsType = 0;
    // Its menu entry: 0, 1, 2.
    int selectIndex = 0;
    bool checkedAll = false;
    std::vector<qint64> selectWordList;
    bool showAllcheck = false;
    qint64 removeWordId = -1;
    qint64 masterLoadingId = -1;
    bool showWordWriting = false;

    bool operator==(const SavedWordbookDetailState &) const = default;
};

} // namespace movra::features::wordbook::my_book
