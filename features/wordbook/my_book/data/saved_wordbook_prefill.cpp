/*
 * Turns an already loaded word list and a position in it into the word-learning prefill, with the
 * tabs in list order.
 */
#include "features/wordbook/my_book/data/saved_wordbook_prefill.h"

namespace movra::features::wordbook::my_book {

std::optional<WordLearningPrefill>
SavedWordbookPrefillX::toWordLearningPrefill(const std::vector<WordBookWordItem> &items, qint64 index)
{
    // Checked before the cast to size_t, where a negative index would wrap to a huge position.
    // With 3 items, 0 to 2 pass and 3 gives none.
    if (index < 0 || index >= static_cast<qint64>(items.size()))
        return std::nullopt;
    std::vector<WordTabBean> tabs;
    tabs.reserve(items.size());
    for (const WordBookWordItem &item : items)
        tabs.push_back({.wordName = item.wordName, .wordsBasicId = item.wordsBasicId});
    const WordBookWordItem &item = items[static_cast<std::size_t>(index)];
    return WordLearningPrefill::of(item.enLetterSplitDataList, index, std::move(tabs), item.wordName, item.wordSymbolEn,
                                   item.wordTranslateList, item.wordVoiceEn, item.id(), std::nullopt,
                                   item.masterStatus);
}

} // namespace movra::features::wordbook::my_book
