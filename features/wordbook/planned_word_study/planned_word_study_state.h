#pragma once

// The planned word study page's state: today's planned words of one plan
// book so far (no repeated ids), today's counts and studied ids, the cover
// mode, the paging and the busy flags. Replaced as a whole on every change.

#include "features/plan/data/models/plan_beans.h"

#include <QtGlobal>

#include <set>
#include <vector>

namespace movra::features::wordbook::planned_word_study {

using plan::PlanUserBookPlanBean;

struct PlannedWordStudyState
{
    qint64 bookId = 0;
    qint64 bookType = 0;
    std::vector<PlanUserBookPlanBean> wordList;
    qint64 todayAllNum = 0;
    qint64 todayStudyNum = 0;
    std::set<qint64> todayStudyIdList;
    // 0 nothing hidden, 1 the meanings, 2 the words.
    int showCurrentIndex = 0;
    qint64 pageNo = 1;
    int pageSize = 15;
    bool loadingMore = false;
    bool canLoadMore = true;
    bool collectLoading = false;
    bool masterLoading = false;
    bool showWordWriting = false;

    bool operator==(const PlannedWordStudyState &) const = default;
};

// Where word learning starts.
struct PlannedWordStudyStartStudyArgs
{
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 wordsBasicId = 0;

    bool operator==(const PlannedWordStudyStartStudyArgs &) const = default;
};

} // namespace movra::features::wordbook::planned_word_study
