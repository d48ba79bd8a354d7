#pragma once

// What other feature areas use of the plan area: the word-learning prefill
// of a plan word list (planned study) and of a plan review day's list.

#include "features/plan/data/models/plan_beans.h"

#include "features/wordbook/word_learning/models/word_learning_params.h"

#include <optional>
#include <vector>

namespace movra::features::plan {

// None for an index outside the list or a word without id or name; else
// WordLearningPrefill::of the word at `index`, with one tab per word.
std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanUserBookPlanBean> &words,
                                                                   qint64 index);
std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanReviewWordBean> &words,
                                                                   qint64 index);

} // namespace movra::features::plan
