/*
 * Turns the plan repository's answers into page state and keeps no paging of its own: loadWords
 * takes a state and gives back a changed copy, whose pageNo says what to ask for next.
 */
#include "features/wordbook/planned_word_study/planned_word_study_loader.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/plan/plan_entry.h"
#include "features/wordbook/shared/unlisted_words.h"

namespace movra::features::wordbook::planned_word_study {

PlannedWordStudyLoader::PlannedWordStudyLoader(std::shared_ptr<plan::PlanRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<PlannedWordStudyState> PlannedWordStudyLoader::loadWords(PlannedWordStudyState state, bool reset) const
{
    const qint64 page = reset ? 1 : state.pageNo;
    // The local copy keeps the repository alive through the wait, even if the loader is replaced
    // meanwhile.
    const auto repository = repository_;
    auto asking = repository->userBookPlanListByPage({state.bookId, state.bookType, state.pageSize, page, std::nullopt});
    const plan::PlanUserBookPlanListBean answer = (co_await std::move(asking)).data;
    const std::vector<PlanUserBookPlanBean> words = answer.dataBeans.value_or(std::vector<PlanUserBookPlanBean>{});
    state.wordList = reset ? mergeById({}, words) : mergeById(state.wordList, words);
    state.todayAllNum = answer.todayAllNum.value_or(state.todayAllNum);
    state.todayStudyNum = answer.todayStudyNum.value_or(state.todayStudyNum);
    // A full page means there may be more: with a pageSize of 15, an answer of 15 words keeps
    // paging on and 14 end it. The answer's words are counted, not the merged list's growth, so
    // repeated words do not end it early.
    state.canLoadMore = words.size() >= static_cast<std::size_t>(state.pageSize);
    // After a reset this is 2, the page the next load asks for.
    state.pageNo = page + 1;
    state.loadingMore = false;
    co_return state;
}

QCoro::Task<std::set<qint64>> PlannedWordStudyLoader::loadTodayStudyIds(qint64 bookId, qint64 bookType) const
{
    const auto repository = repository_;
    auto asking = repository->userBookPlanStudyIdList({bookId, bookType});
    const auto ids = (co_await std::move(asking)).data.todayStudyIdList.value_or(std::vector<qint64>{});
    co_return std::set<qint64>(ids.begin(), ids.end());
}

std::vector<PlanUserBookPlanBean> PlannedWordStudyLoader::mergeById(const std::vector<PlanUserBookPlanBean> &old, const std::vector<PlanUserBookPlanBean> &page)
{
    return withUnlistedWords(old, page);
}

} // namespace movra::features::wordbook::planned_word_study
