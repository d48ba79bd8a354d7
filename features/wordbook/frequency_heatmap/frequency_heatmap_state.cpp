/*
 * Turns the loaded heat map words and a chosen index into the prefill that opens word learning.
 */
#include "features/wordbook/frequency_heatmap/frequency_heatmap_state.h"

namespace movra::features::wordbook::frequency_heatmap {

std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<BookWordExamListBean> &words,
                                                         qint64 index)
{
    // The index is checked as a signed number, before the cast below could turn a negative one
    // into a huge position. An empty list rejects 0 too.
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<WordTabBean> tabs;
    // No word is skipped, so index means the same place among the tabs as in words.
    tabs.reserve(words.size());
    for (const auto &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const auto &word = words[static_cast<std::size_t>(index)];
    return WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName,
                                   word.wordSymbolEn, word.wordTranslateList, word.wordVoiceEn,
                                   word.wordsBasicId.value_or(0), word.collectStatus, word.masterStatus);
}

} // namespace movra::features::wordbook::frequency_heatmap
