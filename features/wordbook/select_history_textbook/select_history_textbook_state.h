#pragma once

#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/home_beans.h"

#include <map>
#include <vector>

namespace movra::features::wordbook::select_history_textbook {

// The textbook history as loaded so far, page by page.
struct SelectHistoryTextbookState
{
    static constexpr int kPageSize = 10;

    // Every book loaded, in the server's order (a book may come twice).
    std::vector<TextbookEnglishBean> bookList;
    // Progress by book id; a later page's entry replaces an earlier one.
    std::map<qint64, HomeBookInfoBean> progressMap;
    int pageNo = 1;
    int pageSize = kPageSize;
    bool loadingMore = false;
    bool canLoadMore = false;
    bool selecting = false;

    bool operator==(const SelectHistoryTextbookState &) const = default;
};

// One fetched page: its books and their progress by book id.
struct HistoryTextbookPage
{
    std::vector<TextbookEnglishBean> books;
    std::map<qint64, HomeBookInfoBean> progress;
    // A full page of books: a further one may exist.
    bool mayHaveMore = false;
};

// Pairs a page's progress with its books: an entry counts for the book its
// own bookId names; only an entry without one takes the book at its
// position (and is dropped when there is none). A later entry of the same
// book replaces an earlier one.
std::map<qint64, HomeBookInfoBean> pairHistoryProgress(const std::vector<TextbookEnglishBean> &books,
                                                       const std::vector<HomeBookInfoBean> &progress);

} // namespace movra::features::wordbook::select_history_textbook
