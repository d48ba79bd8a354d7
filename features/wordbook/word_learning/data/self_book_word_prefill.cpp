/*
 * Builds the prefill for one word of a custom wordbook, with tabs in list order so that `index`
 * fits both lists. WordLearningPrefill::of makes the final check.
 */
#include "features/wordbook/word_learning/data/self_book_word_prefill.h"

namespace movra::features::wordbook {

std::optional<WordLearningPrefill>
SelfBookWordPrefillX::toWordLearningPrefill(const std::vector<SelfWordsListBean> &words, qint64 index)
{
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<WordTabBean> tabs;
    tabs.reserve(words.size());
    for (const SelfWordsListBean &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const SelfWordsListBean &word = words[static_cast<std::size_t>(index)];
    // An absent id becomes 0, which `of` refuses. No collect or master status is passed, so both
    // stay absent.
    return WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName, word.wordSymbolEn,
                                   word.wordTranslateList, word.wordVoiceEn, word.wordsBasicId.value_or(0));
}

} // namespace movra::features::wordbook
