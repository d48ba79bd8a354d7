#pragma once

// The word-learning hand-over of a review day's loaded words.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::unit_review {

// None for an index outside the list, or a word without id or name; else
// the word at `index` with one tab per word of the list.
std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<ReviewBean> &words, qint64 index);

} // namespace movra::features::wordbook::unit_review
