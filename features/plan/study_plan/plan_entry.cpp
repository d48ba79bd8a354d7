#include "features/plan/plan_entry.h"

namespace movra::features::plan {

namespace {

template <class Word>
std::optional<wordbook::WordLearningPrefill> prefillOf(const std::vector<Word> &words, qint64 index)
{
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<wordbook::WordTabBean> tabs;
    tabs.reserve(words.size());
    for (const Word &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const Word &word = words[static_cast<std::size_t>(index)];
    return wordbook::WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName,
                                             word.wordSymbolEn, word.wordTranslateList, word.wordVoiceEn,
                                             word.wordsBasicId.value_or(0), word.collectStatus, word.masterStatus);
}

} // namespace

std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanUserBookPlanBean> &words,
                                                                   qint64 index)
{
    return prefillOf(words, index);
}

std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanReviewWordBean> &words,
                                                                   qint64 index)
{
    return prefillOf(words, index);
}

} // namespace movra::features::plan
