/*
 * Publishes the list of self-made books and orders the work that can alter it. The public calls
 * are thin: retry and refresh go through startReload to reload, while the four changes wrap their
 * request in an Action and go through mutate to performMutation. Both routes take a token from
 * gate_ and publish their result after the await if that token is still active. reload_ and
 * change_ hold the futures of running work so that later callers can join it. Renaming and
 * deleting patch the list locally, whereas adding and pinning leave the new list to a reload that
 * the page must start.
 */
#include "features/wordbook/my_book/presentation/providers/custom_wordbook_list_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "shared/ai/service_errors.h"

#include <algorithm>

namespace movra::features::wordbook::my_book {

namespace {

// The state's value when it is plain data (not loading, no error).
const CustomWordbookListState *customListDataOf(const platform::AsyncValue<CustomWordbookListState> &state)
{
    // The result points into the AsyncValue passed in, so callers copy from it before they call
    // setState or suspend.
    if (state.isLoading() || state.hasError())
        return nullptr;
    return state.valueOrNull();
}

// The idle value of reload_ and change_ is an empty future, so isValid has to be tested before
// isFinished.
bool customListRunning(const platform::SharedFuture<void> &future)
{
    return future.isValid() && !future.isFinished();
}

// A book without an id matches no bookId, so a rename or a delete leaves it alone.
template<typename Book>
bool customListSameBook(const Book &book, qint64 bookId)
{
    return book.bookId && *book.bookId == bookId;
}

} // namespace

const platform::AsyncNotifierProvider<CustomWordbookListController> customWordbookListControllerProvider{
    {.autoDispose = true, .name = "customWordbookListControllerProvider"}};

QCoro::Task<CustomWordbookListState> CustomWordbookListController::build()
{
    ref().watch(wordBookRepositoryProvider);
    // The reset comes before the first await: a reload or change begun earlier then finds its
    // token stale and neither publishes nor clears the futures of newer work.
    gate_.invalidate();
    reload_ = {};
    change_ = {};
    co_return co_await loadList();
}

QCoro::Task<CustomWordbookListState> CustomWordbookListController::loadList()
{
    auto loading = ref().read(wordBookRepositoryProvider)->handleSelfBookList();
    const auto reply = co_await std::move(loading);
    co_return CustomWordbookListState::of(reply.data);
}

QCoro::Task<void> CustomWordbookListController::retry()
{
    return startReload(false);
}

QCoro::Task<void> CustomWordbookListController::refresh()
{
    return startReload(true);
}

// A caller that joins running work gets that work's mode as well: a refresh during a retry
// receives the retry's future, and its own keepData is ignored.
QCoro::Task<void> CustomWordbookListController::startReload(bool keepData)
{
    if (customListRunning(change_))
        return change_.get();
    if (!customListRunning(reload_)) {
        // QCoro tasks start eagerly, so reload runs to its first suspension inside this call and
        // may already have cleared reload_ when the next line runs.
        platform::SharedFuture<void> started(reload(keepData));
        // A reload that ended at once is not running.
        if (!started.isFinished())
            reload_ = started;
        return started.get();
    }
    return reload_.get();
}

QCoro::Task<void> CustomWordbookListController::reload(bool keepData)
{
    auto self = retain();
    const platform::RequestGate::Token token = gate_.begin();
    std::optional<CustomWordbookListState> previous;
    // Copied before the loading state replaces it, because the flags below may have to come from
    // here.
    if (const CustomWordbookListState *shown = customListDataOf(state()))
        previous = *shown;
    // Without a list to keep, a refresh behaves like a retry and its error goes into the state.
    const bool keep = keepData && previous.has_value();
    if (!keep)
        setState(State::loading());
    std::exception_ptr failure;
    try {
        CustomWordbookListState loaded = co_await loadList();
        if (isActive(gate_, token)) {
            // The flags come from the newest state, so an edit mode toggled during a refresh
            // survives it. After a retry that state may hold no value, and the copy taken at the
            // start is used.
            const CustomWordbookListState *current = state().valueOrNull();
            const CustomWordbookListState *flags = current ? current : (previous ? &*previous : nullptr);
            loaded.editShow = flags && flags->editShow;
            loaded.loadingData = flags && flags->loadingData;
            setState(State::data(std::move(loaded)));
        }
    } catch (...) {
        // With a kept list the error is held for the caller. Otherwise it becomes the state and
        // the task ends normally. A stale reload drops its error altogether.
        if (isActive(gate_, token)) {
            if (keep)
                failure = std::current_exception();
            else
                setState(State::error(std::current_exception()));
        }
    }
    // An overtaken reload must not clear reload_, which may already hold the future of a newer
    // one.
    if (gate_.isCurrent(token))
        reload_ = {};
    if (failure)
        std::rethrow_exception(failure);
}

void CustomWordbookListController::toggleEdit()
{
    const CustomWordbookListState *shown = customListDataOf(state());
    if (!shown || shown->loadingData)
        return;
    CustomWordbookListState next = *shown;
    next.editShow = !next.editShow;
    setState(State::data(std::move(next)));
}

QCoro::Task<void> CustomWordbookListController::mutate(Action action)
{
    if (!customListDataOf(state())) {
        // The throw sits in a coroutine so that the error arrives when the caller awaits the task,
        // not out of the plain call to mutate.
        auto fail = []() -> QCoro::Task<void> {
            throw shared::StateError(QString::fromUtf8(kNotLoaded));
            co_return;
        };
        return fail();
    }
    // The new action is dropped unsent, and its caller gets the outcome of the change already
    // running.
    if (customListRunning(change_))
        return change_.get();
    platform::SharedFuture<void> started(performMutation(std::move(action)));
    if (!started.isFinished())
        change_ = started;
    return started.get();
}

QCoro::Task<void> CustomWordbookListController::performMutation(Action action)
{
    auto self = retain();
    const CustomWordbookListState *shown = customListDataOf(state());
    if (!shown)
        throw shared::StateError(QString::fromUtf8(kNotLoaded));
    CustomWordbookListState value = *shown;
    const platform::RequestGate::Token token = gate_.begin();
    // The running reload is stale now; the page's reload after this change sends anew.
    reload_ = {};
    // This flag also makes toggleEdit do nothing until the change ends.
    value.loadingData = true;
    setState(State::data(std::move(value)));
    std::exception_ptr failure;
    try {
        // The closure lives in this coroutine's frame, which keeps captures such as the book's
        // name valid while the request is suspended.
        co_await action(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after success and failure alike, so a failed request does not leave the list locked.
    patchIfActive(token, [](CustomWordbookListState &next) { next.loadingData = false; });
    // Cleared before the error is rethrown and the task ends, so a reload the page starts
    // afterwards is not handed this change's future.
    if (gate_.isCurrent(token))
        change_ = {};
    if (failure)
        std::rethrow_exception(failure);
}

void CustomWordbookListController::patchIfActive(platform::RequestGate::Token token, const Patch &patch)
{
    if (!isActive(gate_, token))
        return;
    const CustomWordbookListState *current = customListDataOf(state());
    if (!current)
        return;
    CustomWordbookListState next = *current;
    patch(next);
    setState(State::data(std::move(next)));
}

QCoro::Task<void> CustomWordbookListController::addBook(QString name)
{
    Action action = [this, name](platform::RequestGate::Token) -> QCoro::Task<void> {
        auto self = retain();
        auto sending = ref().read(wordBookRepositoryProvider)->addSelfBook(name);
        co_await std::move(sending);
        // The new book arrives with the page's reload.
    };
    return mutate(std::move(action));
}

QCoro::Task<void> CustomWordbookListController::updateBookName(qint64 bookId, QString name)
{
    Action action = [this, bookId, name](platform::RequestGate::Token token) -> QCoro::Task<void> {
        auto self = retain();
        auto sending = ref().read(wordBookRepositoryProvider)->updateSelfBook(name, bookId);
        co_await std::move(sending);
        // Reached after the request succeeded. On an exception the list keeps the old name.
        patchIfActive(token, [bookId, &name](CustomWordbookListState &next) {
            for (UserSelfBookDtoBean &book : next.list) {
                if (customListSameBook(book, bookId))
                    book.bookName = name;
            }
        });
    };
    return mutate(std::move(action));
}

QCoro::Task<void> CustomWordbookListController::stickTop(qint64 bookId)
{
    Action action = [this, bookId](platform::RequestGate::Token token) -> QCoro::Task<void> {
        auto self = retain();
        auto sending = ref().read(wordBookRepositoryProvider)->topUserSelfWordsBook(bookId);
        co_await std::move(sending);
        // The new order arrives with the page's reload.
        patchIfActive(token, [](CustomWordbookListState &next) { next.editShow = false; });
    };
    return mutate(std::move(action));
}

QCoro::Task<void> CustomWordbookListController::deleteBook(qint64 bookId)
{
    Action action = [this, bookId](platform::RequestGate::Token token) -> QCoro::Task<void> {
        auto self = retain();
        auto sending = ref().read(wordBookRepositoryProvider)->getDeleteUserSelfBookById(bookId);
        co_await std::move(sending);
        // The book leaves the list once the request has succeeded, and the other books keep their
        // order.
        patchIfActive(token, [bookId](CustomWordbookListState &next) {
            std::erase_if(next.list, [bookId](const UserSelfBookDtoBean &book) {
                return customListSameBook(book, bookId);
            });
        });
    };
    return mutate(std::move(action));
}

} // namespace movra::features::wordbook::my_book
