/*
 * Turns a scene word and its list into the record from which the wordbook builds its prefill, with
 * the whole list as tabs.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/words/scene_book_word_prefill.h"

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// The letter splits as the word-learning page takes them (the same four
// fields, in order); none for none.
std::optional<std::vector<shared::WordsSyllableSplitDataBean>> toSplitList(
    const std::optional<std::vector<shared::WordsSyllableSplitDataBean>> &splits)
{
    // An empty list becomes none, so the receiver has one case for missing splits.
    if (!splits || splits->empty())
        return std::nullopt;
    return splits;
}

} // namespace

std::optional<wordbook::WordLearningPrefill> SceneBookWordPrefillX::toWordLearningPrefill(
    const std::vector<SceneBookWordItemBean> &words, qsizetype index)
{
    if (index < 0 || index >= qsizetype(words.size()))
        return std::nullopt;
    const SceneBookWordItemBean &word = words[std::size_t(index)];
    wordbook::WordLearningPrefillRecord record;
    record.syllables = toSplitList(word.enLetterSplitDataList);
    record.tabsIndex = index;
    record.tabsList.reserve(words.size());
    // Every word gets a tab, even one without name or id; skipping any would shift the list
    // against tabsIndex.
    for (const auto &each : words) {
        wordbook::WordTabBean tab;
        tab.wordName = each.wordName;
        tab.wordsBasicId = each.wordsBasicId;
        record.tabsList.push_back(std::move(tab));
    }
    record.wordName = word.wordName;
    record.phonetic = word.wordSymbolEn;
    record.translations = word.wordTranslateList;
    record.audioUrl = word.wordVoiceEn;
    // A missing id becomes 0, which is below 1 and so yields no prefill.
    record.wordId = word.wordsBasicId.value_or(0);
    record.masterStatus = word.masterStatus;
    record.collectStatus = word.collectStatus;
    return wordbook::wordLearningPrefillFrom(record);
}

} // namespace movra::features::sentence::ai_speaking_detail
