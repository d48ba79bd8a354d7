/*
 * Loads the plan book history page by page and carries out choices and removals on it. An
 * operation checks the current state, sets a flag through publish(), awaits the repository and
 * then publishes the outcome onto the state as it is by then, so changes made during the wait are
 * kept. loadingMore holds off a second load and operating a second choice or removal, but a load
 * and a removal may overlap. removedSinceLoad records what such removals did to the paging.
 */
#include "features/plan/plan_book_list/plan_book_list_controller.h"

#include "features/plan/data/repositories/plan_repository.h"

#include "core/logger/app_log.h"

#include <algorithm>
#include <stdexcept>

namespace movra::features::plan::plan_book_list {

PlanBookListController::PlanBookListController(std::optional<qint64> currentBookId)
    : currentBookId_(currentBookId)
{}

QCoro::Task<PlanBookListState> PlanBookListController::build()
{
    auto fetching = fetchPage(1);
    Page page = co_await std::move(fetching);
    PlanBookListState state;
    state.books = std::move(page.books);
    state.progressMap = std::move(page.progress);
    state.pageNo = 1;
    state.canLoadMore = page.canLoadMore;
    state.currentBookId = currentBookId_;
    co_return state;
}

QCoro::Task<PlanBookListController::Page> PlanBookListController::fetchPage(qint64 pageNo)
{
    auto self = retain();
    const PlanBookStudyHistoryParams params{.pageNo = pageNo, .pageSize = PlanBookListState::kPageSize};
    const auto repository = ref().read(planRepositoryProvider);
    auto fetchingBooks = repository->loadUserHistorySelfBook(params);
    PlanUserHistorySelfBookResultBean books = (co_await std::move(fetchingBooks)).data;
    // The counts are asked for after the books, with the same page parameters. If either request
    // fails the exception leaves from here, so a caller gets a whole page or none.
    auto fetchingProgress = repository->loadUserHistorySelfBookProgress(params);
    const std::vector<PlanHomeLearnDataBean> progress = (co_await std::move(fetchingProgress)).data;
    Page page;
    page.books = std::move(books.data).value_or(std::vector<PlanBookHistoryBean>{});
    page.progress = planProgressByBook(progress);
    page.canLoadMore = planHistoryHasNextPage(books.haveNextPage);
    co_return page;
}

// Changes a copy of the latest data and sets it as the new state. Once unmounted or without data
// it does nothing, which lets the operations call it after an await without checking again.
void PlanBookListController::publish(const std::function<void(PlanBookListState &)> &change)
{
    if (!mounted())
        return;
    const PlanBookListState *current = state().valueOrNull();
    if (!current)
        return;
    PlanBookListState next = *current;
    change(next);
    setState(State::data(std::move(next)));
}

QCoro::Task<void> PlanBookListController::loadMore()
{
    // Held until the coroutine ends, because publish() uses this object after the await.
    auto self = retain();
    const PlanBookListState *shown = state().valueOrNull();
    if (!shown || !shown->canLoadMore || shown->loadingMore)
        co_return;
    // Both values are read before publish() replaces the state that `shown` points into; `shown`
    // must not be used after that.
    const qint64 nextPage = planHistoryNextPage(*shown);
    // Subtracted at the end, so that later removals still count: with 1 now and 1 more during the
    // wait, 2 - 1 leaves 1 and the next load works out its page from the list again.
    const qint64 removedBefore = shown->removedSinceLoad;
    publish([](PlanBookListState &s) { s.loadingMore = true; });

    Page page;
    try {
        auto fetching = fetchPage(nextPage);
        page = co_await std::move(fetching);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "loadMore", std::current_exception());
        // Without this the check at the top would turn away further loads.
        publish([](PlanBookListState &s) { s.loadingMore = false; });
        throw;
    }
    // Say 20 books were listed and one was removed: page 19 / 10 + 1 = 2 is asked for again, the
    // nine books of it already listed are skipped and the one that moved up is appended.
    publish([&page, nextPage, removedBefore](PlanBookListState &s) {
        // After a removal the page overlaps the books listed: only new books join.
        const bool overlaps = removedBefore > 0 || s.removedSinceLoad > removedBefore;
        for (PlanBookHistoryBean &book : page.books) {
            if (overlaps && std::ranges::any_of(s.books, [&book](const PlanBookHistoryBean &b) { return b.bookId == book.bookId; }))
                continue;
            s.books.push_back(std::move(book));
        }
        // Skipped books get their counts renewed here as well.
        for (auto &[bookId, progress] : page.progress)
            s.progressMap.insert_or_assign(bookId, std::move(progress));
        s.pageNo = nextPage;
        s.canLoadMore = page.canLoadMore;
        s.loadingMore = false;
        // Removals during the request may have moved this page too.
        s.removedSinceLoad -= removedBefore;
    });
}

std::optional<PlanBookBaseParams> PlanBookListController::beginOperation(const PlanBookHistoryBean &book)
{
    const PlanBookListState *shown = state().valueOrNull();
    if (!shown || shown->operating)
        return std::nullopt;
    const std::optional<PlanBookBaseParams> key = planBookKeyOf(book);
    // Thrown before operating is set, so a refused book leaves nothing to clear.
    if (!key)
        throw std::logic_error(planBookMissingKeyMessage());
    publish([](PlanBookListState &s) { s.operating = true; });
    return key;
}

QCoro::Task<bool> PlanBookListController::removeBook(PlanBookHistoryBean book)
{
    auto self = retain();
    const std::optional<PlanBookBaseParams> key = beginOperation(book);
    if (!key)
        co_return false;
    try {
        auto removing = ref().read(planRepositoryProvider)->delUserHistorySelfBookRecord(*key);
        co_await std::move(removing);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "removeBook", std::current_exception());
        publish([](PlanBookListState &s) { s.operating = false; });
        throw;
    }
    // A book listed twice adds 2 here. planHistoryNextPage() tests the number against 0 and takes
    // the page from the list's size, not from this count.
    publish([bookId = key->bookId](PlanBookListState &s) {
        s.removedSinceLoad +=
            static_cast<qint64>(std::erase_if(s.books, [bookId](const PlanBookHistoryBean &b) { return b.bookId == bookId; }));
        s.progressMap.erase(bookId);
        s.operating = false;
    });
    co_return true;
}

QCoro::Task<bool> PlanBookListController::selectBook(PlanBookHistoryBean book)
{
    auto self = retain();
    const std::optional<PlanBookBaseParams> key = beginOperation(book);
    if (!key)
        co_return false;
    try {
        auto choosing =
            ref().read(planRepositoryProvider)->addChoice(PlanStudyBaseParams{.bookId = key->bookId, .bookType = key->bookType});
        co_await std::move(choosing);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "selectBook", std::current_exception());
        publish([](PlanBookListState &s) { s.operating = false; });
        throw;
    }
    publish([](PlanBookListState &s) { s.operating = false; });
    co_return true;
}

} // namespace movra::features::plan::plan_book_list
