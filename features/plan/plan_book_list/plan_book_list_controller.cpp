#include "features/plan/plan_book_list/plan_book_list_controller.h"

#include "features/plan/data/repositories/plan_repository.h"

#include "core/logger/app_log.h"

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
    auto fetchingProgress = repository->loadUserHistorySelfBookProgress(params);
    const std::vector<PlanHomeLearnDataBean> progress = (co_await std::move(fetchingProgress)).data;
    Page page;
    page.books = std::move(books.data).value_or(std::vector<PlanBookHistoryBean>{});
    page.progress = planProgressByBook(progress);
    page.canLoadMore = planHistoryHasNextPage(books.haveNextPage);
    co_return page;
}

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
    auto self = retain();
    const PlanBookListState *shown = state().valueOrNull();
    if (!shown || !shown->canLoadMore || shown->loadingMore)
        co_return;
    const qint64 nextPage = shown->pageNo + 1;
    publish([](PlanBookListState &s) { s.loadingMore = true; });

    Page page;
    try {
        auto fetching = fetchPage(nextPage);
        page = co_await std::move(fetching);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "loadMore", std::current_exception());
        publish([](PlanBookListState &s) { s.loadingMore = false; });
        throw;
    }
    publish([&page, nextPage](PlanBookListState &s) {
        s.books.insert(s.books.end(), std::make_move_iterator(page.books.begin()),
                       std::make_move_iterator(page.books.end()));
        for (auto &[bookId, progress] : page.progress)
            s.progressMap.insert_or_assign(bookId, std::move(progress));
        s.pageNo = nextPage;
        s.canLoadMore = page.canLoadMore;
        s.loadingMore = false;
    });
}

PlanBookBaseParams PlanBookListController::beginOperation(const PlanBookHistoryBean &book)
{
    const std::optional<PlanBookBaseParams> key = planBookKeyOf(book);
    if (!key)
        throw std::logic_error(planBookMissingKeyMessage());
    publish([](PlanBookListState &s) { s.operating = true; });
    return *key;
}

QCoro::Task<void> PlanBookListController::removeBook(PlanBookHistoryBean book)
{
    auto self = retain();
    if (!state().valueOrNull())
        co_return;
    const PlanBookBaseParams key = beginOperation(book);
    try {
        auto removing = ref().read(planRepositoryProvider)->delUserHistorySelfBookRecord(key);
        co_await std::move(removing);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "removeBook", std::current_exception());
        publish([](PlanBookListState &s) { s.operating = false; });
        throw;
    }
    publish([bookId = key.bookId](PlanBookListState &s) {
        std::erase_if(s.books, [bookId](const PlanBookHistoryBean &b) { return b.bookId == bookId; });
        s.progressMap.erase(bookId);
        s.operating = false;
    });
}

QCoro::Task<void> PlanBookListController::selectBook(PlanBookHistoryBean book)
{
    auto self = retain();
    if (!state().valueOrNull())
        co_return;
    const PlanBookBaseParams key = beginOperation(book);
    try {
        auto choosing =
            ref().read(planRepositoryProvider)->addChoice(PlanStudyBaseParams{.bookId = key.bookId, .bookType = key.bookType});
        co_await std::move(choosing);
    } catch (...) {
        core::AppLog::operationFailed("PlanBookListController", "selectBook", std::current_exception());
        publish([](PlanBookListState &s) { s.operating = false; });
        throw;
    }
    publish([](PlanBookListState &s) { s.operating = false; });
}

} // namespace movra::features::plan::plan_book_list
