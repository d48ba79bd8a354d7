#pragma once

// The learned or mastered list's page state: the loaded words, paging,
// the filter, the cover mode, checks, the pending removal and the words
// whose master or collect request runs (-1: none).

#include "features/reading/data/vocabulary_progress_list_loader.h"

#include "features/wordbook/data/models/word_list_enums.h"

#include <vector>

namespace movra::features::reading::vocabulary_progress_list {

struct VocabularyProgressListState
{
    std::vector<UserMasterWordBean> wordList;
    bool canLoadMore = false;
    qint64 totalSize = 0;
    // The cursor of the next page.
    qint64 lastCollectId = 0;
    bool isLoading = false;
    wordbook::WordShowType showIndex = wordbook::WordShowType::all;
    qint64 wordsType = 0;
    int selectIndex = 0;
    bool checkedAll = false;
    std::vector<qint64> selectWordList;
    bool removeModalShow = false;
    qint64 removeWordId = -1;
    qint64 masterLoadingId = -1;
    qint64 collectLoadingId = -1;

    bool operator==(const VocabularyProgressListState &) const = default;
};

// The filter entries of the learned list: 0 "全部", 1 "未掌握", 2 "已掌握".
inline constexpr qint64 kFilterWordsTypes[] = {0, 4, 3};

// Cover-switch index 1 coverChinese, 2 coverEnglish, any other all.
wordbook::WordShowType progressListShowTypeOf(int switchIndex);

} // namespace movra::features::reading::vocabulary_progress_list
