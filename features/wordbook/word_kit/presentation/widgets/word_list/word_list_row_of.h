#pragma once

// A word list row from a word bean that has the usual word fields. An
// absent collect or master mark counts as unset, so both tiles show.

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

namespace movra::features::wordbook {

template <typename Word>
WordListItemData wordListRowOf(const Word &word, int coverIndex, WordBadgeType badge)
{
    WordListItemData row;
    row.wordId = word.wordsBasicId.value_or(0);
    row.word = word.wordName.value_or(QString());
    row.letterSplits = word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
    row.meanings = word.wordTranslateList;
    row.phonetic = word.wordSymbolEn;
    row.wordVoice = word.wordVoiceEn;
    row.masterStatus = static_cast<int>(word.masterStatus.value_or(0));
    row.collectStatus = static_cast<int>(word.collectStatus.value_or(0));
    row.coverIndex = coverIndex;
    row.badge = badge;
    return row;
}

} // namespace movra::features::wordbook
