#pragma once

// The plan book history, ten books a page: each page's books, then their
// learning counts. A choice or removal needs the book's bookId and bookType
// above 0 and sends nothing otherwise. The repository is read at each
// request. One member per current plan book id, gone with its last watcher.

#include "features/plan/plan_book_list/plan_book_list_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace movra::features::plan::plan_book_list {

class PlanBookListController : public platform::AsyncNotifier<PlanBookListState>
{
public:
    explicit PlanBookListController(std::optional<qint64> currentBookId);

    QCoro::Task<PlanBookListState> build() override;

    // Appends the next page; nothing without data, while a page loads or at
    // the end. After a removal it asks again from the first page not yet
    // wholly listed and adds only books not listed. A failure clears
    // loadingMore and reaches the caller.
    QCoro::Task<void> loadMore();
    // Removes the book on the server, then every entry with its bookId and
    // its counts. False, sending nothing, without data or while another
    // choice or removal runs.
    QCoro::Task<bool> removeBook(PlanBookHistoryBean book);
    // Makes the book the plan book on the server; the list stays. False as
    // for a removal.
    QCoro::Task<bool> selectBook(PlanBookHistoryBean book);

    const std::optional<qint64> &currentBookId() const { return currentBookId_; }

private:
    struct Page
    {
        std::vector<PlanBookHistoryBean> books;
        std::map<qint64, PlanHomeLearnDataBean> progress;
        bool canLoadMore = false;
    };

    QCoro::Task<Page> fetchPage(qint64 pageNo);
    // The book's ids, with operating set; none without data or while an
    // operation runs; throws for a book without ids.
    std::optional<PlanBookBaseParams> beginOperation(const PlanBookHistoryBean &book);
    void publish(const std::function<void(PlanBookListState &)> &change);

    std::optional<qint64> currentBookId_;
};

inline const platform::AsyncNotifierProviderFamily<PlanBookListController, std::optional<qint64>>
    planBookListControllerProvider{{.autoDispose = true, .name = "planBookListControllerProvider"}};

} // namespace movra::features::plan::plan_book_list
