#pragma once

// The playable items of the word detail page and what each plays. A play
// request carries the item's type and index; an item shows as playing when
// both match.

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include <QString>

#include <optional>

namespace movra::features::wordbook::word_elaboration {

enum class WordElaborationAudioType {
    none,
    wordBritish,
    wordAmerican,
    sentenceNormal,
    tenseWord,
    phrase,
    derivativeWord,
    examExample,
    sentenceSlow,
};

// What one item plays. A fixed item plays `address`; a setting-voice item
// lets the pronunciation setting choose between `american` and `british`
// (selectVoice). A null address is empty text, which plays nothing.
struct WordElaborationAudioItem
{
    WordElaborationAudioType type = WordElaborationAudioType::none;
    int index = -1;
    bool settingVoice = false;
    QString address;
    QString american;
    QString british;
    std::optional<double> speed; // none for none

    bool operator==(const WordElaborationAudioItem &) const = default;
};

// The item of `type` at `index` of the entry: the headword's two recordings
// (index 0), the sentence, inflected form, collocation or derived word at
// that position (setting voice; a slow sentence at speed 0.5), and for
// examExample the exam sentence of the shown exam tab, or its passage when
// that tab is the textbook tab ("book") with passages. An index outside its list, or a
// list or tab that is missing, gives empty addresses; none gives index -1.
WordElaborationAudioItem elaborationAudioItem(const WordDictionaryDetailBean &entry, WordElaborationAudioType type,
                                              int index, const WordExamTabBean *shownExamTab = nullptr);

} // namespace movra::features::wordbook::word_elaboration
