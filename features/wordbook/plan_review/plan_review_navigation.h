#pragma once

// What the plan review page's taps open, from the state of that moment:
// the deep review (or the review inside word learning, as the day's review
// type says), its word-learning prefill, and the fast review's start word.

#include "features/wordbook/plan_review/plan_review_state.h"

#include "features/wordbook/word_learning/data/word_learning_params.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::features::wordbook::plan_review {

class PlanReviewLoader;

struct PlanReviewDeepReviewArgs
{
    bool allReviewed = false;
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 reviewDay = 0;
    // 1 the deep review, 8 the review inside word learning.
    qint64 type = 0;
    qint64 wordsBasicId = 0;

    bool operator==(const PlanReviewDeepReviewArgs &) const = default;
};

struct PlanReviewFastReviewArgs
{
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 index = 0;
    qint64 reviewDay = 0;
    qint64 wordsBasicId = 0;

    bool operator==(const PlanReviewFastReviewArgs &) const = default;
};

class PlanReviewNavigation
{
public:
    explicit PlanReviewNavigation(const PlanReviewLoader &loader) : loader_(loader) {}

    // Asks the day's review type; none without words. Failures reach the caller.
    QCoro::Task<std::optional<PlanReviewDeepReviewArgs>> buildDeepReviewArgs(PlanReviewState state,
                                                                             std::optional<qint64> selectedId) const;
    static std::optional<WordLearningPrefill> buildDeepReviewPrefill(const PlanReviewState &state, qint64 wordsBasicId);
    static std::optional<PlanReviewFastReviewArgs> buildFastReviewArgs(const PlanReviewState &state,
                                                                       std::optional<qint64> selectedId);
    // The selected word's index; 0 without a selection or when no word has it.
    static int selectedWordIndex(const PlanReviewState &state, std::optional<qint64> selectedId);

private:
    const PlanReviewLoader &loader_;
};

} // namespace movra::features::wordbook::plan_review
