#pragma once

// The state of the study plan page: the plan book, today's plan and plan
// review, the book's learning counts and the report timeline, replaced as
// a whole on every change.

#include "features/plan/data/models/plan_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::plan::study_plan {

struct StudyPlanState
{
    // autoId is the bookId and stageType the bookType of every plan request.
    std::optional<PlanTextbookEnglishBean> selectBook;
    std::optional<PlanHomeBookInfoBean> planData;
    std::optional<PlanHomeReviewBean> planReviewData;
    std::optional<PlanHomeLearnDataBean> homeLearnData;
    std::vector<PlanBookPlanStudyTimeIndexBean> reportList;
    // True while planned study, or plan review, is being prepared.
    bool planLoading = false;
    bool planReviewLoading = false;

    bool operator==(const StudyPlanState &) const = default;

    // stageType 2: the whole name; otherwise the second "-" piece of a name
    // of two or more pieces, else the whole name.
    QString displayBookName() const;
    // stageType 2: bookDesc; otherwise the name before the first "-".
    QString displayBookDesc() const;
};

// The day number of a report day's dataTimeDay ("3月12日" gives "12");
// empty without a text or without "月".
QString extractPlanDay(const std::optional<QString> &dataTimeDay);

} // namespace movra::features::plan::study_plan
