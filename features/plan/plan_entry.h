#pragma once

// What other feature areas use of the plan area: the word-learning prefill
// of a plan word list (planned study) and of a plan review day's list, and
// the hash of a plan book's route record (the key of its pages' controllers).

#include "features/plan/data/models/plan_beans.h"

#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/wordbook_entry.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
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
using PlanWordMark = wordbook::WordMark;

// The debug line "<owner>.toggleCollect 失败: " (or toggleMaster) with the failure.
void logPlanWordMarkFailure(const QString &owner, PlanWordMark mark, const std::exception_ptr &failure);
// "添加收藏异常", "取消收藏异常", "添加掌握异常" or "取消掌握异常", unless the
// network layer told the pupil already.
void toastPlanWordMarkFailure(PlanWordMark mark, bool set, const std::exception_ptr &failure);

// One mark change of a plan word list, shown at once and put back when the
// server refuses it (logged as `owner`.toggleCollect or .toggleMaster, and
// toasted unless the network layer told the pupil). An absent mark counts
// as unset. Nothing while the state is gone, a change of that kind runs, or
// no listed word has the id. `State` has wordList, collectLoading and
// masterLoading; `current` reads it (none once gone), `publish` sets it.
template<class State>
QCoro::Task<void> togglePlanWordMark(std::function<std::optional<State>()> current,
                                     std::function<void(State)> publish,
                                     std::shared_ptr<wordbook::WordBookRepository> repository, PlanWordMark mark,
                                     qint64 id, QString owner)
{
    const bool collect = mark == PlanWordMark::collect;
    auto shown = current();
    if (!shown || (collect ? shown->collectLoading : shown->masterLoading) || id <= 0)
        co_return;
    const auto word = std::find_if(shown->wordList.begin(), shown->wordList.end(),
                                   [id](const auto &each) { return each.wordsBasicId.value_or(0) == id; });
    if (word == shown->wordList.end())
        co_return;
    const std::optional<qint64> old = collect ? word->collectStatus : word->masterStatus;
    const bool set = old.value_or(0) == 0;
    const auto marking = [&](State &state, std::optional<qint64> status) {
        for (auto &each : state.wordList) {
            if (each.wordsBasicId.value_or(0) == id)
                (collect ? each.collectStatus : each.masterStatus) = status;
        }
    };
    (collect ? shown->collectLoading : shown->masterLoading) = true;
    marking(*shown, set ? 1 : 0);
    publish(std::move(*shown));
    std::exception_ptr failure;
    try {
        auto sending = wordbook::sendWordMark(*repository, mark, set, id);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    auto now = current();
    if (!now)
        co_return;
    (collect ? now->collectLoading : now->masterLoading) = false;
    if (failure) {
        logPlanWordMarkFailure(owner, mark, failure);
        marking(*now, old);
    }
    publish(std::move(*now));
    if (failure)
        toastPlanWordMarkFailure(mark, set, failure);
}

} // namespace movra::features::plan

template<>
struct std::hash<movra::router::PlanBookParams>
{
    std::size_t operator()(const movra::router::PlanBookParams &params) const noexcept;
};
