#pragma once

// The plan book history as loaded so far and the rules its rows read.

#include "features/plan/data/models/plan_beans.h"
#include "features/plan/data/models/plan_params.h"

#include <map>
#include <optional>
#include <vector>

namespace movra::features::plan::plan_book_list {

struct PlanBookListState
{
    static constexpr qint64 kPageSize = 10;

    // In the server's order, later pages appended (a book may come twice).
    std::vector<PlanBookHistoryBean> books;
    // Learning counts by bookId.
    std::map<qint64, PlanHomeLearnDataBean> progressMap;
    // The last page loaded, counted from 1.
    qint64 pageNo = 1;
    bool canLoadMore = false;
    bool loadingMore = false;
    // A choice or removal is on the wire; another one is ignored meanwhile.
    bool operating = false;
    // Entries removed since the last page was asked for: the server's later
    // entries have moved up into pages already loaded.
    qint64 removedSinceLoad = 0;
    // The plan book in use (its autoId, which history entries carry as bookId).
    std::optional<qint64> currentBookId;

    bool operator==(const PlanBookListState &) const = default;
};

// The page the next load asks for: the one after pageNo, or after a
// removal the first page not yet wholly listed.
qint64 planHistoryNextPage(const PlanBookListState &state);

// Entries by their bookId in list order, a later one replacing an earlier
// one; entries without bookId are skipped.
std::map<qint64, PlanHomeLearnDataBean> planProgressByBook(const std::vector<PlanHomeLearnDataBean> &entries);

// Another page follows unless haveNextPage is absent or 2.
bool planHistoryHasNextPage(const std::optional<qint64> &haveNextPage);

// The book's ids for a choice or a removal: both present and above 0, else none.
std::optional<PlanBookBaseParams> planBookKeyOf(const PlanBookHistoryBean &book);

// The text of the failure for a book without usable ids.
const char *planBookMissingKeyMessage();

struct PlanBookCounts
{
    qint64 learned = 0;
    qint64 mastered = 0;

    bool operator==(const PlanBookCounts &) const = default;
};

// learned: the progress entry's planStudyNum, else the book's studyNum,
// else 0; mastered: the entry's masterNum, else the book's, else 0.
PlanBookCounts planBookCountsOf(const PlanBookHistoryBean &book, const PlanHomeLearnDataBean *progress);

// The book in use: its bookId equals the current plan book's id.
bool isCurrentPlanBook(const PlanBookHistoryBean &book, const std::optional<qint64> &currentBookId);

} // namespace movra::features::plan::plan_book_list
