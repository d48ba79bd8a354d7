#pragma once

// The plan review's requests: the days, one page of the shown day, the
// day's reviewed ids and its review type. Days and reviewed ids read as
// none on any failure; a page and the review type fail to the caller.

#include "features/wordbook/plan_review/plan_review_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::plan {
class PlanRepository;
}

namespace movra::features::wordbook::plan_review {

class PlanReviewLoader
{
public:
    explicit PlanReviewLoader(std::shared_ptr<plan::PlanRepository> repository);

    QCoro::Task<std::vector<PlanReviewDateBean>> loadDateList(qint64 bookId, qint64 bookType) const;
    // The shown day's first page (reset) or next page onto `state`;
    // std::logic_error "计划复习日期尚未加载" without a shown day and
    // "计划复习日期无效" for a day without studyDay.
    QCoro::Task<PlanReviewState> loadWords(PlanReviewState state, bool reset) const;
    QCoro::Task<std::set<qint64>> loadReviewedIds(qint64 bookId, qint64 studyDay, qint64 bookType) const;
    QCoro::Task<qint64> loadReviewType(qint64 studyDay) const;

    // Old words, then the page's not listed yet (withUnlistedWords).
    static std::vector<PlanReviewWordBean> mergeById(const std::vector<PlanReviewWordBean> &old,
                                                     const std::vector<PlanReviewWordBean> &page);

private:
    std::shared_ptr<plan::PlanRepository> repository_;
};

} // namespace movra::features::wordbook::plan_review
