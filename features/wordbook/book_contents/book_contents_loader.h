#pragma once

// Fills the book contents state from the server, one loader per book kind.
// Fields a loader does not name stay at their defaults; server and
// transport errors pass.

#include "features/wordbook/book_contents/book_contents_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::reading {
class ReadingRepository;
}

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::book_contents {

class BookContentsLoader
{
public:
    BookContentsLoader(std::shared_ptr<WordBookRepository> wordbook, std::shared_ptr<reading::ReadingRepository> reading);

    // A catalogue textbook: its units; pageNumber 1, hasMore true.
    QCoro::Task<BookContentsState> loadTextbook(qint64 bookId) const;
    // A self-created textbook: its units with pages; pageNumber 1, hasMore true.
    QCoro::Task<BookContentsState> loadSelfTextbook(qint64 bookId) const;
    // One catalogue page of an outside-reading book; hasMore only for haveNextPage 1.
    QCoro::Task<BookContentsState> loadOutsideReading(qint64 bookId, int pageNumber) const;

private:
    std::shared_ptr<WordBookRepository> wordbook_;
    std::shared_ptr<reading::ReadingRepository> reading_;
};

} // namespace movra::features::wordbook::book_contents
