#pragma once

// Builds page states from a loaded detail or a prefill, and applies the
// learned-on-view rule.

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/word_learning/data/word_learning_state.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct WordLearningStateComposer
{
    // None when the detail has no selected word.
    static std::optional<WordLearningState> composeDetail(const WordLearningState &state,
                                                          const WordLearningDetail &detail,
                                                          const std::vector<WordTabBean> &tabs);
    // Without tabs, one tab of the word itself. Not marked learned here.
    static WordLearningState composePrefill(const WordLearningState &state, const WordLearningPrefill &prefill);
    // Immediate mode marks the selected word learned.
    static WordLearningState applyLearningStatus(const WordLearningState &state);
    static WordLearningState withCurrentWordLearned(const WordLearningState &state);
};

} // namespace movra::features::wordbook
