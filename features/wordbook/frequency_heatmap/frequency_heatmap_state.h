#pragma once

// What the exam-frequency heat map shows: the words loaded so far under one
// filter and display mode, with the load and toggle flags.

#include "features/wordbook/data/models/word_list_beans.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::frequency_heatmap {

// wordStageId goes out as frequencyType, wordRangeId as frequencyNumType
// and wordStatusId as wordsType.
struct FrequencyHeatmapFilter
{
    qint64 wordStageId = 1;
    qint64 wordRangeId = 4;
    qint64 wordStatusId = 0;

    bool operator==(const FrequencyHeatmapFilter &) const = default;
};

struct FrequencyHeatmapState
{
    // showType: 1 the overview grid, 2 the list.
    static constexpr int kGrid = 1;
    static constexpr int kList = 2;

    std::vector<BookWordExamListBean> wordList;
    qint64 wordsTotal = 0;
    bool loading = false;
    bool canLoadMore = true;
    int showType = kGrid;
    FrequencyHeatmapFilter filter;
    bool collectLoading = false;
    bool studyLoading = false;

    // 100 words a page in the grid, 20 in the list.
    qint64 pageSize() const { return showType == kGrid ? 100 : 20; }
    bool operator==(const FrequencyHeatmapState &) const = default;
};

// The word at index as word learning's first word, every loaded word a tab;
// none outside the list or for a word without id or name.
std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<BookWordExamListBean> &words,
                                                         qint64 index);

} // namespace movra::features::wordbook::frequency_heatmap
