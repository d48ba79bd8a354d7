#pragma once

// Copies of the lists the plan page fetches before it opens planned study
// or plan review, written as plain text (not JSON): lists as "[a, b]",
// objects as "{key: value, key: value}", texts without quotes, absent
// values as null. Nothing reads them back. Writes fail softly (false).

#include "features/plan/data/models/plan_beans.h"

#include "platform/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::plan {

class PlanStorage
{
public:
    PlanStorage() = delete;

    static inline const QString kStudyListKey = QStringLiteral("PAGE_DATA_PLAN_LIST");
    static inline const QString kReviewListKey = QStringLiteral("PAGE_DATA_PLAN_REVIEW_LIST");

    // The first page of today's planned words ("[]" when empty).
    static bool setStudyList(const std::vector<PlanUserBookPlanBean> &words);
    // The first page of the first plan review day, or the text null.
    static bool setReviewList(const std::optional<PlanReviewListBean> &page);

    // The plain text form of a JSON value.
    static QString plainText(const platform::Json &value);
};

} // namespace movra::features::plan
