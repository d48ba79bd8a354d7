/*
 * Asks a repository for one book and moves the answer into a fresh BookContentsState. The two
 * textbook loads share one header helper and differ in the request and in which unit list they
 * fill; the outside-reading load maps its own field names and reads from the answer whether more
 * pages follow. The loader keeps no result itself, so joining catalogue pages is left to its
 * caller.
 */
#include "features/wordbook/book_contents/book_contents_loader.h"

#include "features/reading/data/repositories/reading_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::book_contents {

namespace {

// The seven header fields both textbook kinds read.
template <class Book>
BookContentsState textbookHeaderState(Book &book)
{
    // Moves the texts out of book but leaves its unitList alone, so the caller can still take the
    // list afterwards.
    BookContentsState state;
    state.bookCover = std::move(book.bookCover);
    state.bookName = std::move(book.bookName);
    state.bookVersionName = std::move(book.bookVersionName);
    state.uploadUser = std::move(book.uploadUser);
    state.uploadDesc = std::move(book.uploadDesc);
    state.collectStatus = book.collectStatus;
    state.bottomText = std::move(book.bottomText);
    state.pageNumber = 1;
    state.hasMore = true;
    return state;
}

} // namespace

BookContentsLoader::BookContentsLoader(std::shared_ptr<WordBookRepository> wordbook,
                                       std::shared_ptr<reading::ReadingRepository> reading)
    : wordbook_(std::move(wordbook)), reading_(std::move(reading))
{
}

QCoro::Task<BookContentsState> BookContentsLoader::loadTextbook(qint64 bookId) const
{
    // The copy sits in the coroutine frame and keeps the repository alive across the wait; nothing
    // after the co_await touches this.
    const auto repository = wordbook_;
    auto fetching = repository->getBookUnitInfo(bookId);
    shared::BookUnitInfoBean book = (co_await std::move(fetching)).data;
    BookContentsState state = textbookHeaderState(book);
    // A missing list becomes an empty one, so readers see zero units and need no null check.
    state.unitList = std::move(book.unitList).value_or(std::vector<shared::UnitInfoBean>{});
    co_return state;
}

QCoro::Task<BookContentsState> BookContentsLoader::loadSelfTextbook(qint64 bookId) const
{
    const auto repository = wordbook_;
    auto fetching = repository->getSelfBookUnitInfo(bookId);
    shared::SelfBookUnitInfoBean book = (co_await std::move(fetching)).data;
    BookContentsState state = textbookHeaderState(book);
    state.selfUnitList = std::move(book.unitList).value_or(std::vector<shared::BookUnitPageBean>{});
    co_return state;
}

QCoro::Task<BookContentsState> BookContentsLoader::loadOutsideReading(qint64 bookId, int pageNumber) const
{
    const auto repository = reading_;
    auto fetching = repository->bookDetailData(bookId, pageNumber);
    reading::BookIndexBean book = (co_await std::move(fetching)).data;
    BookContentsState state;
    state.bookCover = std::move(book.bookUrl);
    state.bookName = std::move(book.bookName);
    state.uploadDesc = std::move(book.bookDesc);
    state.collectStatus = book.collectStatus;
    state.bottomText = std::move(book.bottomText);
    state.catalogueList =
        std::move(book.catalogueDtoList).value_or(std::vector<reading::BookIndexCatalogueBean>{});
    state.chapterNum = book.chapterNum;
    state.startNum = std::move(book.startNum);
    state.wordNum = book.wordNum;
    state.clickNum = book.clickNum;
    // The page number is the one asked for, not one read from the answer.
    state.pageNumber = pageNumber;
    // A missing haveNextPage counts as 0, and a value such as 2 also ends the paging.
    state.hasMore = book.haveNextPage.value_or(0) == 1;
    co_return state;
}

} // namespace movra::features::wordbook::book_contents
