/*
 * Answers which review day is shown: studyDay asks hasShownDay first, so a tab index outside the
 * list gives 0 instead of a read.
 */
#include "features/wordbook/plan_review/plan_review_state.h"

namespace movra::features::wordbook::plan_review {

bool PlanReviewState::hasShownDay() const
{
    return tabCurrentIndex >= 0 && static_cast<std::size_t>(tabCurrentIndex) < tabsList.size();
}

qint64 PlanReviewState::studyDay() const
{
    if (!hasShownDay())
        return 0;
    return tabsList[static_cast<std::size_t>(tabCurrentIndex)].studyDay.value_or(0);
}

} // namespace movra::features::wordbook::plan_review
