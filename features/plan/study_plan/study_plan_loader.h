#pragma once

// The fetching of the study plan controller: the plan book, the home data
// (four requests at once), the setting options and the copies of the first
// planned and plan review pages. The repository is read from
// planRepositoryProvider at each use.

#include "features/plan/study_plan/study_plan_state.h"

#include "features/plan/data/repositories/plan_repository.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Ref;
}

namespace movra::features::plan::study_plan {

class StudyPlanLoader
{
public:
    explicit StudyPlanLoader(const platform::Ref &ref);

    // The current plan book; none when the server names none.
    QCoro::Task<std::optional<PlanTextbookEnglishBean>> loadSelectBook();
    // The state with homeLearnData, planData, planReviewData and reportList
    // filled in; unchanged without a book. Fails once all four requests
    // have settled when any of them failed, with a platform::CombinedLoadError
    // holding the four outcomes in request order.
    QCoro::Task<StudyPlanState> loadHomeData(StudyPlanState state);
    // The setting options; none on any failure.
    QCoro::Task<std::optional<PlanSettingInfoBean>> loadPlanSetting(PlanTextbookEnglishBean book);
    // Writes the first page of today's planned words.
    QCoro::Task<void> cachePlanStudyList(PlanTextbookEnglishBean book);
    // Writes the first page of the first plan review day; true when there
    // are plan review days.
    QCoro::Task<bool> cachePlanReviewList(PlanTextbookEnglishBean book);

    // The value when present and above 0; otherwise std::logic_error
    // "计划词书缺少有效的必传参数：" + name.
    static qint64 requiredPositiveId(const std::optional<qint64> &value, const char *name);
    // {bookId, bookType} of the book, bookId checked first.
    static PlanBookBaseParams bookParams(const PlanTextbookEnglishBean &book);

private:
    std::shared_ptr<PlanRepository> repository() const;

    const platform::Ref &ref_;
};

} // namespace movra::features::plan::study_plan
