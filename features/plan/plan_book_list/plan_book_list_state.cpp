/*
 * Side-effect-free rules for paging, book ids and counts, used by the controller and the page's
 * rows, with absent fields treated as ordinary input.
 */
#include "features/plan/plan_book_list/plan_book_list_state.h"

namespace movra::features::plan::plan_book_list {

std::map<qint64, PlanHomeLearnDataBean> planProgressByBook(const std::vector<PlanHomeLearnDataBean> &entries)
{
    std::map<qint64, PlanHomeLearnDataBean> byBook;
    for (const PlanHomeLearnDataBean &entry : entries) {
        if (entry.bookId)
            byBook.insert_or_assign(*entry.bookId, entry);
    }
    return byBook;
}

qint64 planHistoryNextPage(const PlanBookListState &state)
{
    if (state.removedSinceLoad == 0)
        return state.pageNo + 1;
    // Whole pages still listed, plus one: 30 books less 10 removed give 20 / 10 + 1 = 3, while 19
    // left give 2, a page already listed in part.
    return static_cast<qint64>(state.books.size()) / PlanBookListState::kPageSize + 1;
}

bool planHistoryHasNextPage(const std::optional<qint64> &haveNextPage)
{
    return haveNextPage && *haveNextPage != 2;
}

std::optional<PlanBookBaseParams> planBookKeyOf(const PlanBookHistoryBean &book)
{
    if (book.bookId.value_or(0) <= 0 || book.bookType.value_or(0) <= 0)
        return std::nullopt;
    return PlanBookBaseParams{.bookId = *book.bookId, .bookType = *book.bookType};
}

const char *planBookMissingKeyMessage()
{
    return "历史词书缺少有效的词书 ID 或类型";
}

PlanBookCounts planBookCountsOf(const PlanBookHistoryBean &book, const PlanHomeLearnDataBean *progress)
{
    PlanBookCounts counts;
    // The two counts fall back separately: an entry with planStudyNum 5 and no masterNum gives
    // learned 5 and the book's own masterNum.
    counts.learned = progress && progress->planStudyNum ? *progress->planStudyNum : book.studyNum.value_or(0);
    counts.mastered = progress && progress->masterNum ? *progress->masterNum : book.masterNum.value_or(0);
    return counts;
}

bool isCurrentPlanBook(const PlanBookHistoryBean &book, const std::optional<qint64> &currentBookId)
{
    // Two absent ids compare equal, so the first test keeps a book without bookId from passing as
    // current.
    return currentBookId && book.bookId == currentBookId;
}

} // namespace movra::features::plan::plan_book_list
