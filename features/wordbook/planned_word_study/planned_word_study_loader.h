#pragma once

// The planned word study's requests: one page of today's words by page
// number merged onto a state, and today's studied ids.

#include "features/wordbook/planned_word_study/planned_word_study_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::plan {
class PlanRepository;
}

namespace movra::features::wordbook::planned_word_study {

class PlannedWordStudyLoader
{
public:
    explicit PlannedWordStudyLoader(std::shared_ptr<plan::PlanRepository> repository);

    // Page 1 (reset) or the state's pageNo; failures reach the caller.
    QCoro::Task<PlannedWordStudyState> loadWords(PlannedWordStudyState state, bool reset) const;
    QCoro::Task<std::set<qint64>> loadTodayStudyIds(qint64 bookId, qint64 bookType) const;

    // Old words, then the page's not listed yet (withUnlistedWords).
    static std::vector<PlanUserBookPlanBean> mergeById(const std::vector<PlanUserBookPlanBean> &old,
                                                       const std::vector<PlanUserBookPlanBean> &page);

private:
    std::shared_ptr<plan::PlanRepository> repository_;
};

} // namespace movra::features::wordbook::planned_word_study
