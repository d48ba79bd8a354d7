/*
 * Loads the textbook list and applies the pupil's edits to it, asking the server first and
 * changing the shown list only after its answer. Deleting reloads the list, while rename and
 * move-up publish an edited copy of the current state. Refresh and move-up take a gate token
 * before their request and check it after the wait; rename looks its book up again by id instead.
 */
#include "features/wordbook/photo_reading_library/photo_reading_library_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"

#include <algorithm>

namespace movra::features::wordbook::photo_reading_library {

namespace {

// The cast to int keeps the comparison signed, so a negative index is refused rather than wrapped
// to a huge one.
bool photoLibraryIndexIn(const PhotoReadingLibraryState &state, int index)
{
    return index >= 0 && index < static_cast<int>(state.bookList.size());
}

} // namespace

const platform::AsyncNotifierProvider<PhotoReadingLibraryController> photoReadingLibraryControllerProvider{
    {.autoDispose = true, .name = "photoReadingLibraryControllerProvider"}};

PhotoReadingLibraryState PhotoReadingLibraryState::of(const UserSelfTextBookHomBean &reply)
{
    return {.canAddBook = reply.canAddBook.value_or(0),
            .bookList = reply.userSelfTextBookList.value_or(std::vector<UserSelfTextBookBean>{})};
}

QCoro::Task<PhotoReadingLibraryState> PhotoReadingLibraryController::build()
{
    // A rebuild supplies a whole new list, so tokens handed out before it must not publish over
    // it.
    gate_.invalidate();
    const auto repository = ref().watch(wordBookRepositoryProvider);
    auto loading = repository->selectHomeBookList();
    const auto reply = co_await std::move(loading);
    co_return PhotoReadingLibraryState::of(reply.data);
}

QCoro::Task<void> PhotoReadingLibraryController::refresh()
{
    auto self = retain();
    const platform::RequestGate::Token token = gate_.begin();
    auto loading = ref().read(wordBookRepositoryProvider)->selectHomeBookList();
    const auto reply = co_await std::move(loading);
    // The token is checked only after the wait: a newer refresh, a move-up, a delete, a rename or
    // a rebuild may have come in between.
    if (!isActive(gate_, token))
        co_return;
    setState(State::data(PhotoReadingLibraryState::of(reply.data)));
}

QCoro::Task<void> PhotoReadingLibraryController::deleteBook(qint64 bookId)
{
    auto self = retain();
    // A list requested before the deletion could still hold the book, so its answer is made stale
    // first.
    gate_.invalidate();
    auto deleting = ref().read(wordBookRepositoryProvider)->deleteSelfTextBook(bookId);
    co_await std::move(deleting);
    if (!mounted())
        co_return;
    // Takes a new token of its own, so this reload can publish although the gate was invalidated
    // above.
    co_await refresh();
}

QCoro::Task<void> PhotoReadingLibraryController::rename(int index, QString bookName)
{
    auto self = retain();
    gate_.invalidate();
    const PhotoReadingLibraryState *shown = state().valueOrNull();
    if (!shown || !photoLibraryIndexIn(*shown, index))
        co_return;
    // The id is taken before the wait, because shown points into a state that may be replaced
    // during it.
    const qint64 bookId = shown->bookList[static_cast<std::size_t>(index)].autoId.value_or(0);
    try {
        auto sending = ref().read(wordBookRepositoryProvider)->editBookBasic(bookId, bookName);
        co_await std::move(sending);
    } catch (...) {
        core::AppLog::operationFailed("PhotoReadingLibraryController", "rename", std::current_exception());
        co_return;
    }
    if (!mounted())
        co_return;
    // The list may have been replaced or reordered meanwhile; the edit lands
    // on the renamed book wherever it is now, and nowhere once it is gone.
    const PhotoReadingLibraryState *current = state().valueOrNull();
    if (!current)
        co_return;
    PhotoReadingLibraryState next = *current;
    const auto book = std::find_if(next.bookList.begin(), next.bookList.end(), [bookId](const auto &shownBook) {
        return shownBook.autoId.value_or(0) == bookId;
    });
    if (book == next.bookList.end())
        co_return;
    book->bookName = std::move(bookName);
    setState(State::data(std::move(next)));
}

QCoro::Task<bool> PhotoReadingLibraryController::top(int index)
{
    auto self = retain();
    const PhotoReadingLibraryState *shown = state().valueOrNull();
    // Index 0 is refused because the swap below needs a neighbour at index - 1.
    if (!shown || index <= 0 || !photoLibraryIndexIn(*shown, index))
        co_return false;
    const platform::RequestGate::Token token = gate_.begin();
    const qint64 bookId = shown->bookList[static_cast<std::size_t>(index)].autoId.value_or(0);
    try {
        auto sending = ref().read(wordBookRepositoryProvider)->topSelfTextBook(bookId);
        co_await std::move(sending);
    } catch (...) {
        core::AppLog::operationFailed("PhotoReadingLibraryController", "top", std::current_exception());
        co_return false;
    }
    // A failed check drops only the local swap; the server has already taken the move, and the
    // next loaded list brings its order.
    if (!isActive(gate_, token))
        co_return false;
    const PhotoReadingLibraryState *current = state().valueOrNull();
    if (!current || !photoLibraryIndexIn(*current, index))
        co_return false;
    PhotoReadingLibraryState next = *current;
    // One place up: with books A, B, C and index 2 the list becomes A, C, B.
    std::swap(next.bookList[static_cast<std::size_t>(index)], next.bookList[static_cast<std::size_t>(index - 1)]);
    setState(State::data(std::move(next)));
    co_return true;
}

} // namespace movra::features::wordbook::photo_reading_library
