#pragma once

// Which study content the learn step shows for the selected word, and the
// syllable split it draws.

#include "features/wordbook/word_learning/data/word_learning_state.h"

#include <optional>

namespace movra::features::wordbook {

enum class StudyContentKind { wholeWord, syllable, phonics };

struct StudyContent
{
    StudyContentKind kind = StudyContentKind::wholeWord;
    std::optional<BookUnitWordsSyllableDataBean> split;

    bool operator==(const StudyContent &) const = default;
};

StudyContent resolveStudyContent(const WordLearningState &state);

// The accent's syllable split: American syllableSplitData, British
// enSyllableSplitData, each falling back to the other when absent.
const std::optional<BookUnitWordsSyllableDataBean> &accentSyllableSplit(const BookUnitWordBean &word,
                                                                         WordAudioType accent);

} // namespace movra::features::wordbook
