/*
 * Asks the plan repository and turns its replies into plain values or a new PlanReviewState. The
 * loader keeps nothing between calls: loadWords gets the state by value and returns the changed
 * copy, which the caller has to publish. Optional reply fields are replaced here by an empty list,
 * 0 or the previous value.
 */
#include "features/wordbook/plan_review/plan_review_load.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/plan/plan_entry.h"
#include "features/wordbook/shared/unlisted_words.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <stdexcept>

namespace movra::features::wordbook::plan_review {

PlanReviewLoader::PlanReviewLoader(std::shared_ptr<plan::PlanRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<std::vector<PlanReviewDateBean>> PlanReviewLoader::loadDateList(qint64 bookId, qint64 bookType) const
{
    // The copy lives in the coroutine, so the repository outlasts the wait even if the loader is
    // replaced meanwhile.
    const auto repository = repository_;
    try {
        auto asking = repository->getPlanReviewDateList({bookId, bookType});
        auto reply = co_await std::move(asking);
        co_return reply.data.dateBeans.value_or(std::vector<PlanReviewDateBean>{});
    } catch (...) {
        core::AppLog::debug(QStringLiteral("PlanReviewLoader.loadDateList 失败: ")
                            + core::errorText(std::current_exception()));
    }
    co_return std::vector<PlanReviewDateBean>{};
}

QCoro::Task<PlanReviewState> PlanReviewLoader::loadWords(PlanReviewState state, bool reset) const
{
    // Guards the index into tabsList below. As this is a coroutine, the exception reaches the
    // caller at its co_await, not at the call.
    if (!state.hasShownDay())
        throw std::logic_error("计划复习日期尚未加载");
    const std::optional<qint64> day = state.tabsList[static_cast<std::size_t>(state.tabCurrentIndex)].studyDay;
    if (!day)
        throw std::logic_error("计划复习日期无效");
    const auto repository = repository_;
    // Cursor 0 asks from the start of the day; otherwise the page follows the last cursor.
    plan::PlanReviewParams params{state.bookId, *day, state.pageSize, state.bookType, reset ? 0 : state.lastDataId};
    auto asking = repository->getPlanReviewList(params);
    const plan::PlanReviewListBean page = (co_await std::move(asking)).data;
    const std::vector<PlanReviewWordBean> words = page.dataBeans.value_or(std::vector<PlanReviewWordBean>{});
    if (reset) {
        state.wordList = words;
        state.lastDataId = page.lastDataId.value_or(0);
    } else {
        state.wordList = mergeById(state.wordList, words);
        // A reply without a cursor keeps the old one, while a reset falls back to 0, since the old
        // cursor may belong to another day.
        state.lastDataId = page.lastDataId.value_or(state.lastDataId);
    }
    state.wordsTotal = page.totalSize.value_or(state.wordsTotal);
    state.reviewedSize = page.reviewedSize.value_or(state.reviewedSize);
    // Counts the words of the reply, not those the merge added. With a page size of 15, 15 words
    // allow another page and 14 end the list; a day of exactly 30 words takes a third, empty
    // request to end.
    state.canLoadMore = words.size() >= static_cast<std::size_t>(state.pageSize);
    state.loadingMore = false;
    co_return state;
}

QCoro::Task<std::set<qint64>> PlanReviewLoader::loadReviewedIds(qint64 bookId, qint64 studyDay,
                                                                qint64 bookType) const
{
    const auto repository = repository_;
    try {
        auto asking = repository->getBookPlanReviewedIdList({bookId, studyDay, bookType});
        const auto ids = (co_await std::move(asking)).data.reviewedIdList.value_or(std::vector<qint64>{});
        // The set drops repeated ids, so its size can be used as the number of reviewed words.
        co_return std::set<qint64>(ids.begin(), ids.end());
    } catch (...) {
        core::AppLog::debug(QStringLiteral("PlanReviewLoader.loadReviewedIds 失败: ")
                            + core::errorText(std::current_exception()));
    }
    co_return std::set<qint64>{};
}

// Failures are passed on, since no default could tell which review to open.
QCoro::Task<qint64> PlanReviewLoader::loadReviewType(qint64 studyDay) const
{
    const auto repository = repository_;
    auto asking = repository->getReviewType({studyDay});
    co_return (co_await std::move(asking)).data;
}

std::vector<PlanReviewWordBean> PlanReviewLoader::mergeById(const std::vector<PlanReviewWordBean> &old, const std::vector<PlanReviewWordBean> &page)
{
    return withUnlistedWords(old, page);
}

} // namespace movra::features::wordbook::plan_review
