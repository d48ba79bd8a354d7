#pragma once

// The word-learning prefill of a custom wordbook's loaded words.

#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct SelfBookWordPrefillX
{
    // None for an index outside the list; else WordLearningPrefill::of the
    // word at `index` (an absent id as 0), with one tab per word.
    static std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<SelfWordsListBean> &words,
                                                                    qint64 index);
};

} // namespace movra::features::wordbook
