#pragma once

// What other feature areas use of the plan area: the word-learning prefill
// of a plan word list (planned study) and of a plan review day's list, and
// the hash of a plan book's route record (the key of its pages' controllers).

#include "features/plan/data/models/plan_beans.h"

#include "features/wordbook/word_learning/models/word_learning_params.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::plan {

// None for an index outside the list or a word without id or name; else
// WordLearningPrefill::of the word at `index`, with one tab per word.
std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanUserBookPlanBean> &words,
                                                                   qint64 index);
std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanReviewWordBean> &words,
                                                                   qint64 index);

// The collect and master marks of the plan word lists.
enum class PlanWordMark { collect, master };

// Sets (or clears) the mark of the word on the server; failures reach the caller.
QCoro::Task<void> sendPlanWordMark(std::shared_ptr<wordbook::WordBookRepository> repository, PlanWordMark mark,
                                   bool set, qint64 wordsBasicId);
// The toast of a refused mark: "添加收藏异常", "取消收藏异常", "添加掌握异常" or "取消掌握异常".
QString planWordMarkFailureText(PlanWordMark mark, bool set);

// Old words, then the page's; a word whose wordsBasicId (absent as 0) came
// before is left out, so a word already listed keeps its place and marks.
template<class Word>
std::vector<Word> mergeWordsById(const std::vector<Word> &old, const std::vector<Word> &page)
{
    std::vector<Word> merged;
    merged.reserve(old.size() + page.size());
    std::set<qint64> seen;
    for (const auto *list : {&old, &page}) {
        for (const Word &word : *list) {
            if (seen.insert(word.wordsBasicId.value_or(0)).second)
                merged.push_back(word);
        }
    }
    return merged;
}

} // namespace movra::features::plan

template<>
struct std::hash<movra::router::PlanBookParams>
{
    std::size_t operator()(const movra::router::PlanBookParams &params) const noexcept;
};
