#pragma once

// Edit mode on a word list state, the same for the custom and the saved
// wordbooks: the mode switch, the all-check and the single-delete mark.
// `State` has wordList (words with wordsBasicId), canLoadMore, showAllcheck,
// checkedAll, selectWordList and removeWordId.

#include <QtGlobal>

#include <algorithm>
#include <set>
#include <vector>

namespace movra::features::wordbook::my_book::word_edit_mode {

template <typename State> void toggle(State &state)
{
    state.showAllcheck = !state.showAllcheck;
    state.checkedAll = false;
    state.selectWordList.clear();
    state.removeWordId = -1;
}

// Checks every loaded word with an id, or none.
template <typename State> void checkAll(State &state, bool value)
{
    state.selectWordList.clear();
    if (value) {
        for (const auto &word : state.wordList) {
            if (const qint64 id = word.wordsBasicId.value_or(0); id > 0)
                state.selectWordList.push_back(id);
        }
    }
    state.checkedAll = value;
}

// Checks or unchecks one word. All is checked only when as many ids are
// checked as the server counts (`total`), not only the loaded words:
// isAllCheck 1 deletes the words never loaded too.
template <typename State> void toggleCheck(State &state, qint64 wordId, qint64 total)
{
    auto &checked = state.selectWordList;
    if (const auto found = std::find(checked.begin(), checked.end(), wordId); found != checked.end())
        checked.erase(found);
    else
        checked.push_back(wordId);
    state.checkedAll = !checked.empty() && static_cast<qint64>(checked.size()) == total;
}

// Drops the words of `ids` and lowers `total` as much, not below 0. With
// `all` the server emptied the list, loaded or not.
template <typename State> void dropWords(State &state, qint64 &total, const std::vector<qint64> &ids, bool all)
{
    if (all) {
        state.wordList.clear();
        total = 0;
        state.canLoadMore = false;
        return;
    }
    const std::set<qint64> gone(ids.begin(), ids.end());
    std::erase_if(state.wordList, [&gone](const auto &word) { return gone.count(word.wordsBasicId.value_or(0)) > 0; });
    total = std::max<qint64>(0, total - static_cast<qint64>(ids.size()));
}

} // namespace movra::features::wordbook::my_book::word_edit_mode
