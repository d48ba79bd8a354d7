#pragma once

// The textbook history: pages of ten books, each page's books fetched
// before its progress. canLoadMore follows the number of books of the last
// page. A choice asks the server first and writes the device only after it
// agreed; one choice runs at a time.

#include "features/wordbook/select_history_textbook/select_history_textbook_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::select_history_textbook {

class SelectHistoryTextbookController : public platform::AsyncNotifier<SelectHistoryTextbookState>
{
public:
    QCoro::Task<SelectHistoryTextbookState> build() override;

    // Appends the next page; nothing without data, while a page loads or
    // when no further page may exist. A failure is logged, clears
    // loadingMore and reaches the caller.
    QCoro::Task<void> loadMore();
    // Makes the book at index the current textbook. True once the server
    // took it and the device was written; false, with nothing done, for
    // the first book (the one being studied), an index out of range,
    // without data and while another choice runs. A failure is logged,
    // clears selecting and reaches the caller; the device stays as it was.
    QCoro::Task<bool> selectBook(int index);

private:
    QCoro::Task<HistoryTextbookPage> fetchPage(int pageNo);
    void publishSelecting(bool selecting);
};

extern const platform::AsyncNotifierProvider<SelectHistoryTextbookController> selectHistoryTextbookControllerProvider;

} // namespace movra::features::wordbook::select_history_textbook
