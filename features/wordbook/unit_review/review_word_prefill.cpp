/*
 * Turns a loaded review list and an index into the hand-over for word learning, with the syllable
 * pieces converted on the way.
 */
#include "features/wordbook/unit_review/review_word_prefill.h"

#include "features/wordbook/unit_review/review_word_mapping.h"

namespace movra::features::wordbook::unit_review {

std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<ReviewBean> &words, qint64 index)
{
    // The sign is tested first, so a negative index never reaches the unsigned cast below.
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<WordTabBean> tabs;
    tabs.reserve(words.size());
    for (const ReviewBean &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const ReviewBean &word = words[static_cast<std::size_t>(index)];
    // The index goes along unchanged because tabs has the same order and length as words.
    return WordLearningPrefill::of(mapReviewSyllableParts(word.enLetterSplitDataList), index, std::move(tabs),
                                   word.wordName, word.wordSymbolEn, word.wordTranslateList, word.wordVoiceEn,
                                   word.wordsBasicId.value_or(0), word.collectStatus, word.masterStatus);
}

} // namespace movra::features::wordbook::unit_review
