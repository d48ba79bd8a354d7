#pragma once

// The study plan page's controller: loads the plan book and its home data,
// saves, clears and refreshes the plan, and prepares planned study and plan
// review. After every wait it checks that its provider still lives and
// writes onto the state current then. Failures reach the caller after the
// loading flags and the reload mark are reset; the state keeps its value.

#include "features/plan/study_plan/plan_study_timer.h"
#include "features/plan/study_plan/study_plan_loader.h"
#include "features/plan/study_plan/study_plan_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::plan::study_plan {

class StudyPlanController : public platform::AsyncNotifier<StudyPlanState>
{
public:
    QCoro::Task<StudyPlanState> build() override;

    // The options of the setting sheet; none without a loaded book or on any failure.
    QCoro::Task<std::optional<PlanSettingInfoBean>> openPlanSetting();
    // Sends the option at `index` of settingInfo's setUpList with the word order.
    QCoro::Task<void> savePlanSetting(qint64 index, PlanSettingInfoBean settingInfo, qint64 planOrder);
    // Today's plan, then today's plan review, each applied only while the
    // same book is shown; a dropped first answer skips the second request.
    QCoro::Task<void> refreshAfterPlanSetting();
    // Clears the book's plan, then reloads the home data.
    QCoro::Task<void> confirmResetPlan();
    QCoro::Task<void> refreshPlanData();
    // False without a book or when the plan must be reset first (nothing sent).
    QCoro::Task<bool> preparePlanStudy();
    // Whether there are plan review days.
    QCoro::Task<bool> preparePlanReview();
    // Loads everything again; a call while one runs returns at once.
    QCoro::Task<void> reloadAfterSelectBook();

    // The data state, or null (loading without a value, or an error).
    const StudyPlanState *dataState() const;
    const PlanStudyTimer *studyTimer() const { return studyTimer_.get(); }

private:
    QCoro::Task<StudyPlanState> loadAll();
    // A copy of the current data state with the flag set; nothing without one.
    void setLoadingFlag(bool StudyPlanState::*flag, bool value);
    // The book's ids, or std::logic_error "计划词书缺少有效的词书 ID 或类型".
    static PlanBookBaseParams checkedBook(const PlanTextbookEnglishBean &book);

    std::unique_ptr<StudyPlanLoader> loader_;
    std::shared_ptr<PlanStudyTimer> studyTimer_;
    bool reloading_ = false;
};

extern const platform::AsyncNotifierProvider<StudyPlanController> studyPlanControllerProvider;

} // namespace movra::features::plan::study_plan
