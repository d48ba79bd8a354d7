#pragma once

// The plan review page's state: the plan book's review days, one shown at a
// time, with the shown day's words, reviewed ids and paging cursor, the
// cover mode and the busy flags. Replaced as a whole on every change.

#include "features/plan/data/models/plan_beans.h"

#include <QtGlobal>

#include <set>
#include <vector>

namespace movra::features::wordbook::plan_review {

using plan::PlanReviewDateBean;
using plan::PlanReviewWordBean;

struct PlanReviewState
{
    qint64 bookId = 0;
    qint64 bookType = 0;
    std::vector<PlanReviewDateBean> tabsList;
    int tabCurrentIndex = 0;
    std::vector<PlanReviewWordBean> wordList;
    qint64 wordsTotal = 0;
    qint64 reviewedSize = 0;
    std::set<qint64> reviewedIdList;
    qint64 lastDataId = 0;
    // 0 nothing hidden, 1 the meanings, 2 the words.
    int showCurrentIndex = 1;
    int pageSize = 15;
    bool loadingMore = false;
    bool canLoadMore = true;
    bool collectLoading = false;
    bool masterLoading = false;
    bool showWordWriting = false;

    // The shown day's studyDay: 0 without days, outside the list or without one.
    qint64 studyDay() const;
    bool hasShownDay() const;

    bool operator==(const PlanReviewState &) const = default;
};

} // namespace movra::features::wordbook::plan_review
