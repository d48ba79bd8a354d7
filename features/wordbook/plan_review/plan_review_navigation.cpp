/*
 * Works out which word and which kind of review a tap opens. Each builder returns nothing for an
 * empty word list, and that check has to come before selectedWordIndex, whose fallback 0 is used
 * directly as an index. Only buildDeepReviewArgs asks the server; the other methods are static and
 * work from the given state alone.
 */
#include "features/wordbook/plan_review/plan_review_navigation.h"

#include "features/wordbook/plan_review/plan_review_load.h"

#include "features/plan/plan_entry.h"

namespace movra::features::wordbook::plan_review {

int PlanReviewNavigation::selectedWordIndex(const PlanReviewState &state, std::optional<qint64> selectedId)
{
    if (!selectedId)
        return 0;
    for (std::size_t i = 0; i < state.wordList.size(); ++i) {
        // Compares optionals, so a word without an id never matches a selection.
        if (state.wordList[i].wordsBasicId == selectedId)
            return static_cast<int>(i);
    }
    return 0;
}

QCoro::Task<std::optional<PlanReviewDeepReviewArgs>>
PlanReviewNavigation::buildDeepReviewArgs(PlanReviewState state, std::optional<qint64> selectedId) const
{
    if (state.wordList.empty())
        co_return std::nullopt;
    const qint64 reviewDay = state.studyDay();
    auto asking = loader_.loadReviewType(reviewDay);
    const qint64 type = co_await std::move(asking);
    PlanReviewDeepReviewArgs args{false, state.bookId, state.bookType, reviewDay, type, 0};
    if (type == 1) {
        // wordsTotal counts the whole day, not just the loaded pages: 20 reviewed of 20 is true,
        // 19 of 20 false. The check for at least 1 keeps 0 of 0 from counting as done.
        args.allReviewed = state.wordsTotal >= 1
                           && static_cast<qint64>(state.reviewedIdList.size()) >= state.wordsTotal;
        co_return args;
    }
    // Any answer other than 1 ends up as 8; an answer of 3 also opens word learning, at the
    // selected word or else the first.
    args.type = 8;
    const auto &word = state.wordList[static_cast<std::size_t>(selectedWordIndex(state, selectedId))];
    args.wordsBasicId = word.wordsBasicId.value_or(0);
    co_return args;
}

std::optional<WordLearningPrefill> PlanReviewNavigation::buildDeepReviewPrefill(const PlanReviewState &state,
                                                                                qint64 wordsBasicId)
{
    if (state.wordList.empty())
        return std::nullopt;
    // Stays -1 when no listed word has the id, and is handed on like that.
    qint64 index = -1;
    for (std::size_t i = 0; i < state.wordList.size(); ++i) {
        if (state.wordList[i].wordsBasicId.value_or(0) == wordsBasicId) {
            index = static_cast<qint64>(i);
            break;
        }
    }
    return plan::toWordLearningPrefill(state.wordList, index);
}

std::optional<PlanReviewFastReviewArgs> PlanReviewNavigation::buildFastReviewArgs(const PlanReviewState &state,
                                                                                  std::optional<qint64> selectedId)
{
    if (state.wordList.empty())
        return std::nullopt;
    const int index = selectedWordIndex(state, selectedId);
    return PlanReviewFastReviewArgs{state.bookId, state.bookType, index, state.studyDay(),
                                    state.wordList[static_cast<std::size_t>(index)].wordsBasicId.value_or(0)};
}

} // namespace movra::features::wordbook::plan_review
