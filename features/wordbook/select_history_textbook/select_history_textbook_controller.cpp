/*
 * Loads the user's textbook history page by page and makes a chosen book the current one. Building
 * fetches page 1; loadMore appends the following page; selectBook sends the choice, then updates
 * local storage and has the home state rebuilt. State is copied, changed and published whole.
 * After each wait the newest state is read again, because paging and selecting can overlap and
 * each must keep the other's changes.
 */
#include "features/wordbook/select_history_textbook/select_history_textbook_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

#include "core/logger/app_log.h"

namespace movra::features::wordbook::select_history_textbook {

const platform::AsyncNotifierProvider<SelectHistoryTextbookController> selectHistoryTextbookControllerProvider{
    {.autoDispose = true, .name = "selectHistoryTextbookControllerProvider"}};

QCoro::Task<SelectHistoryTextbookState> SelectHistoryTextbookController::build()
{
    auto fetching = fetchPage(1);
    HistoryTextbookPage page = co_await std::move(fetching);
    SelectHistoryTextbookState state;
    state.bookList = std::move(page.books);
    state.progressMap = std::move(page.progress);
    state.pageNo = 1;
    state.canLoadMore = page.mayHaveMore;
    co_return state;
}

QCoro::Task<HistoryTextbookPage> SelectHistoryTextbookController::fetchPage(int pageNo)
{
    // Holds the controller for the whole coroutine, as the provider disposes itself and the page
    // may close during a request.
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetchingBooks = repository->loadUserHistoryBook(pageNo);
    std::vector<TextbookEnglishBean> books = (co_await std::move(fetchingBooks)).data;
    auto fetchingProgress = repository->loadUserHistoryBookProgress(pageNo);
    const std::vector<HomeBookInfoBean> progress = (co_await std::move(fetchingProgress)).data;
    HistoryTextbookPage page;
    // Pairing needs the books, so it has to come before they are moved into the page below.
    page.progress = pairHistoryProgress(books, progress);
    // A full page is taken as a sign of more. If the last page happens to be exactly full, one
    // further request is made and comes back short or empty.
    page.mayHaveMore = books.size() >= static_cast<std::size_t>(SelectHistoryTextbookState::kPageSize);
    page.books = std::move(books);
    co_return page;
}

QCoro::Task<void> SelectHistoryTextbookController::loadMore()
{
    auto self = retain();
    const SelectHistoryTextbookState *shown = state().valueOrNull();
    // Nothing happens before the first page is there, while another page is loading or after the
    // last one.
    if (!shown || shown->loadingMore || !shown->canLoadMore)
        co_return;
    SelectHistoryTextbookState loading = *shown;
    loading.loadingMore = true;
    // Read from the copy, since publishing the new state replaces the one shown points to.
    const int nextPage = loading.pageNo + 1;
    setState(State::data(std::move(loading)));

    HistoryTextbookPage page;
    try {
        auto fetching = fetchPage(nextPage);
        page = co_await std::move(fetching);
    } catch (...) {
        core::AppLog::operationFailed("SelectHistoryTextbookController", "loadMore", std::current_exception());
        if (mounted()) {
            // Only the busy flag is undone. pageNo has not moved, so another try asks for the same
            // page; the error still goes on to the caller.
            if (const SelectHistoryTextbookState *current = state().valueOrNull()) {
                SelectHistoryTextbookState failed = *current;
                failed.loadingMore = false;
                setState(State::data(std::move(failed)));
            }
        }
        throw;
    }
    if (!mounted())
        co_return;
    const SelectHistoryTextbookState *current = state().valueOrNull();
    if (!current)
        co_return;
    // Starts from the current state, not the copy made before the wait, so a selecting flag set
    // meanwhile survives.
    SelectHistoryTextbookState next = *current;
    next.bookList.insert(next.bookList.end(), std::make_move_iterator(page.books.begin()),
                         std::make_move_iterator(page.books.end()));
    // Progress for a book id already known is overwritten by the newer page, whereas the books
    // above are appended without a check for duplicates.
    for (auto &[bookId, progress] : page.progress)
        next.progressMap.insert_or_assign(bookId, std::move(progress));
    next.pageNo = nextPage;
    next.canLoadMore = page.mayHaveMore;
    next.loadingMore = false;
    setState(State::data(std::move(next)));
}

void SelectHistoryTextbookController::publishSelecting(bool selecting)
{
    // Does its own checks, so selectBook can call it after a wait even when the controller is
    // gone.
    if (!mounted())
        return;
    const SelectHistoryTextbookState *current = state().valueOrNull();
    if (!current)
        return;
    SelectHistoryTextbookState next = *current;
    next.selecting = selecting;
    setState(State::data(std::move(next)));
}

QCoro::Task<bool> SelectHistoryTextbookController::selectBook(int index)
{
    auto self = retain();
    const SelectHistoryTextbookState *shown = state().valueOrNull();
    // Index 0 is refused along with negative ones: with three books, 1 and 2 can be chosen. A
    // choice in progress blocks another.
    if (!shown || index <= 0 || index >= static_cast<int>(shown->bookList.size()) || shown->selecting)
        co_return false;
    // A copy, because publishing the flag replaces the state this element belongs to and the book
    // is needed after the request.
    const TextbookEnglishBean book = shown->bookList[static_cast<std::size_t>(index)];
    publishSelecting(true);
    try {
        auto repository = ref().read(wordBookRepositoryProvider);
        auto sending = repository->userBookAddChoice(book.autoId.value_or(0));
        co_await std::move(sending);
    } catch (...) {
        core::AppLog::operationFailed("SelectHistoryTextbookController", "selectBook", std::current_exception());
        publishSelecting(false);
        throw;
    }
    // Reached only once the request has succeeded, so a failure leaves the stored word and unit
    // lists and the current book as they were.
    WordbookStorage::clearUnripeWordIdList();
    WordbookStorage::clearStudyUnitList();
    // Saved with the pair stage id, type id, where a missing one becomes 0. This happens even if
    // the page has closed.
    CurrentBookStore::save(book, std::vector<qint64>{book.stageId.value_or(0), book.typeId.value_or(0)});
    // Comes after the save, so a rebuilt home state can find the new book.
    if (mounted())
        ref().invalidate(wordbookHomeControllerProvider);
    publishSelecting(false);
    co_return true;
}

} // namespace movra::features::wordbook::select_history_textbook
