/*
 * Turns a photo's address into a shown book: the candidates, then one book's units, then the first
 * words of one unit. loadBook() and loadWords() only fetch and return values; their callers decide
 * whether a reply may still enter the state. Two gates serve that: unitGate_ covers book and unit
 * requests together, pageGate_ covers further pages, and a reply from an outdated generation is
 * dropped. Small changes go through patch(), which edits a copy and sets it whole.
 */
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_controller.h"

#include "features/wordbook/select_textbook/recognized_books.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

namespace movra::features::wordbook::textbook_recognition_result {

const platform::AsyncNotifierProviderFamily<TextbookRecognitionResultController, QString>
    textbookRecognitionResultControllerProvider{
        {.autoDispose = true, .name = "textbookRecognitionResultControllerProvider"}};

TextbookRecognitionResultController::TextbookRecognitionResultController(QString imgUrl) : imgUrl_(std::move(imgUrl))
{
}

QCoro::Task<TextbookRecognitionResultState> TextbookRecognitionResultController::build()
{
    auto self = retain();
    // build() can run again after an invalidate, so replies still on their way for the previous
    // run must fail their gate checks.
    unitGate_.invalidate();
    pageGate_.invalidate();
    RecognizedBooks &holder = ref().read(recognizedBooksProvider.notifier());
    std::vector<TextbookEnglishBean> books = holder.booksFor(imgUrl_).value_or(std::vector<TextbookEnglishBean>{});
    if (books.empty() && holder.wasUploaded(imgUrl_)) {
        // Only a photo this run uploaded is searched again.
        auto repository = ref().read(wordBookRepositoryProvider);
        auto searching = repository->searchTextBookByImg(imgUrl_);
        books = (co_await std::move(searching)).data.bookList.value_or(std::vector<TextbookEnglishBean>{});
    }
    // No candidates is a result, not an error: the state carries an empty bookList, which the page
    // reports. A failed search leaves build() as an exception instead.
    if (books.empty())
        co_return TextbookRecognitionResultState{};
    auto loading = loadBook(std::move(books), 0);
    co_return co_await std::move(loading);
}

// Fetches units before words, because the words request needs the first unit's course id. The
// index must lie inside books: build() passes 0 after its empty check, and switchBook() checks the
// range. A failure in either request gives no partial state.
QCoro::Task<TextbookRecognitionResultState>
TextbookRecognitionResultController::loadBook(std::vector<TextbookEnglishBean> books, int index)
{
    auto self = retain();
    const qint64 bookId = books[static_cast<std::size_t>(index)].autoId.value_or(0);
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetchingUnits = repository->getBookCourseList(bookId);
    std::vector<BookCourseBean> units = (co_await std::move(fetchingUnits)).data;
    // A book without units still asks for words, with course id 0.
    const qint64 courseId = units.empty() ? 0 : units.front().courseId.value_or(0);
    auto fetchingWords = loadWords(bookId, courseId);
    WordsPage page = co_await std::move(fetchingWords);
    TextbookRecognitionResultState state;
    state.bookList = std::move(books);
    state.currentBookIndex = index;
    state.tabsList = std::move(units);
    state.tabCurrentIndex = 0;
    // More remains while fewer words are held than the unit has: 15 of 40 gives true, 12 of 12
    // gives false.
    state.canLoadmore = static_cast<qint64>(page.words.size()) < page.total;
    state.wordList = std::move(page.words);
    co_return state;
}

QCoro::Task<TextbookRecognitionResultController::WordsPage>
TextbookRecognitionResultController::loadWords(qint64 bookId, qint64 courseId, qint64 startWordsId)
{
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetching = repository->getBookCourseWordsListByPage(bookId, courseId, kPageSize, startWordsId, 0);
    const auto reply = co_await std::move(fetching);
    // An absent total reads as 0, which makes canLoadmore false however many words came.
    co_return WordsPage{reply.data.wordsTotal.value_or(0),
                        reply.data.bookCourseWordsListDtoList.value_or(std::vector<BookCourseWordsListBean>{})};
}

qint64 TextbookRecognitionResultController::shownBookId(const TextbookRecognitionResultState &state)
{
    // A negative index becomes a huge unsigned value here and fails the range check, so it gives 0
    // too.
    const auto index = static_cast<std::size_t>(state.currentBookIndex);
    return index < state.bookList.size() ? state.bookList[index].autoId.value_or(0) : 0;
}

qint64 TextbookRecognitionResultController::courseIdAt(const TextbookRecognitionResultState &state, int index)
{
    const auto at = static_cast<std::size_t>(index);
    return index >= 0 && at < state.tabsList.size() ? state.tabsList[at].courseId.value_or(0) : 0;
}

// Does nothing once unmounted or without data. The update runs before patch() returns, so callers
// may capture their locals by reference.
void TextbookRecognitionResultController::patch(const std::function<void(TextbookRecognitionResultState &)> &update)
{
    if (!mounted())
        return;
    const TextbookRecognitionResultState *current = state().valueOrNull();
    if (!current)
        return;
    TextbookRecognitionResultState next = *current;
    update(next);
    setState(State::data(std::move(next)));
}

QCoro::Task<void> TextbookRecognitionResultController::switchBook(int index)
{
    auto self = retain();
    const TextbookRecognitionResultState *shown = state().valueOrNull();
    if (!shown || index < 0 || index >= static_cast<int>(shown->bookList.size()))
        co_return;
    // Copied before setState() below replaces the state that shown points into.
    std::vector<TextbookEnglishBean> books = shown->bookList;
    const auto generation = unitGate_.begin();
    pageGate_.invalidate();
    setState(State::loading());
    // Success and failure both end in this one value, so both pass the gate check below: a late
    // error for an earlier book cannot cover a newer one.
    State next = State::loading();
    try {
        auto loading = loadBook(std::move(books), index);
        next = State::data(co_await std::move(loading));
    } catch (...) {
        next = State::error(std::current_exception());
    }
    if (mounted() && unitGate_.isCurrent(generation))
        setState(std::move(next));
}

QCoro::Task<void> TextbookRecognitionResultController::tabsChange(int index)
{
    auto self = retain();
    const TextbookRecognitionResultState *shown = state().valueOrNull();
    if (!shown || index == shown->tabCurrentIndex || index < 0 || index >= static_cast<int>(shown->tabsList.size()))
        co_return;
    const qint64 bookId = shownBookId(*shown);
    const qint64 courseId = courseIdAt(*shown, index);
    // Shares the gate with switchBook(), so the latest request wins: after asking for unit 2 and
    // then unit 3, the reply for unit 2 is dropped even when it arrives last.
    const auto generation = unitGate_.begin();
    WordsPage page;
    try {
        auto loading = loadWords(bookId, courseId);
        page = co_await std::move(loading);
    } catch (...) {
        // The shown unit stays; the page tells nothing.
        co_return;
    }
    if (!mounted() || !unitGate_.isCurrent(generation))
        co_return;
    // A further page of the previous unit is no longer wanted.
    pageGate_.invalidate();
    // isLoadingMore is cleared along with the words, because a page still loading for the previous
    // unit will find itself stale and leave the flag alone.
    patch([&](TextbookRecognitionResultState &next) {
        next.tabCurrentIndex = index;
        next.canLoadmore = static_cast<qint64>(page.words.size()) < page.total;
        next.wordList = std::move(page.words);
        next.isLoadingMore = false;
    });
}

QCoro::Task<void> TextbookRecognitionResultController::loadMore()
{
    auto self = retain();
    const TextbookRecognitionResultState *shown = state().valueOrNull();
    if (!shown || !shown->canLoadmore || shown->isLoadingMore)
        co_return;
    const qint64 bookId = shownBookId(*shown);
    const qint64 courseId = courseIdAt(*shown, shown->tabCurrentIndex);
    // The last word's id is the cursor: a list ending in autoId 812 asks with 812. An empty list
    // asks with 0, like a first page.
    const qint64 startWordsId = shown->wordList.empty() ? 0 : shown->wordList.back().autoId.value_or(0);
    const int bookIndex = shown->currentBookIndex;
    const int tabIndex = shown->tabCurrentIndex;
    const auto generation = pageGate_.begin();
    // Set before the request so that a second call returns early. This replaces the state, so
    // shown must not be read from here on; the values needed were copied above.
    patch([](TextbookRecognitionResultState &next) { next.isLoadingMore = true; });
    // Still the unit this page was asked for.
    const auto stillShown = [this, generation, bookIndex, tabIndex] {
        const TextbookRecognitionResultState *current = mounted() ? state().valueOrNull() : nullptr;
        return current && pageGate_.isCurrent(generation) && current->currentBookIndex == bookIndex &&
               current->tabCurrentIndex == tabIndex;
    };
    WordsPage page;
    try {
        auto loading = loadWords(bookId, courseId, startWordsId);
        page = co_await std::move(loading);
    } catch (...) {
        // A stale failure must not clear the flag, which may by now belong to another unit's page.
        // The exception goes on to the caller either way.
        if (stillShown())
            patch([](TextbookRecognitionResultState &next) { next.isLoadingMore = false; });
        throw;
    }
    if (!stillShown())
        co_return;
    patch([&](TextbookRecognitionResultState &next) {
        // Counted before the insert, which grows wordList. With 15 shown, 15 new and 40 in total
        // this gives 30, so more remains; counted afterwards it would give 45 and end the paging
        // early.
        const auto loaded = static_cast<qint64>(next.wordList.size() + page.words.size());
        next.wordList.insert(next.wordList.end(), std::make_move_iterator(page.words.begin()),
                             std::make_move_iterator(page.words.end()));
        next.canLoadmore = loaded < page.total;
        next.isLoadingMore = false;
    });
}

QCoro::Task<bool> TextbookRecognitionResultController::addChoice()
{
    auto self = retain();
    const TextbookRecognitionResultState *shown = state().valueOrNull();
    if (!shown || choosing_)
        co_return false;
    const auto index = static_cast<std::size_t>(shown->currentBookIndex);
    if (index >= shown->bookList.size())
        co_return false;
    // A copy, because the shown book may change while the server is asked; the one sent is the one
    // saved.
    const TextbookEnglishBean book = shown->bookList[index];
    choosing_ = true;
    try {
        auto repository = ref().read(wordBookRepositoryProvider);
        auto sending = repository->userBookAddChoice(book.autoId.value_or(0));
        co_await std::move(sending);
    } catch (...) {
        choosing_ = false;
        throw;
    }
    // Runs even when the controller was unmounted during the request: the server has already taken
    // the book, so the device must follow. Only the work through ref() below needs a mounted
    // controller.
    WordbookStorage::clearUnripeWordIdList();
    WordbookStorage::clearStudyUnitList();
    CurrentBookStore::save(book);
    if (mounted()) {
        ref().read(recognizedBooksProvider.notifier()).clear();
        ref().invalidate(wordbookHomeControllerProvider);
    }
    choosing_ = false;
    co_return true;
}

} // namespace movra::features::wordbook::textbook_recognition_result
