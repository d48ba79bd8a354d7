#pragma once

// The words of one unit of a custom wordbook for editing: pages of 15 after
// the last loaded id, another unit of the book, reloads, and the moves and
// deletes of single words. Every build, unit switch, load more and reload
// advances the load gate, and only the newest load applies. Edits carry the
// unit and the word they were tapped for, go out one after another in tap
// order, and patch the list only while that unit is shown, finding the word
// by id. Only unitType 1 loads words. One member per route parameters, gone
// with its last watcher.

#include "features/wordbook/my_book/data/custom_wordbook_detail_loader.h"
#include "features/wordbook/my_book/data/unit_word_edit_list_state.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::my_book {

class UnitWordEditListController : public platform::AsyncNotifier<UnitWordEditListState>
{
public:
    static constexpr qint64 kPageSize = 15;
    static constexpr const char *kDeleted = "删除成功";
    // moveWord's moveType: 1 up (towards the start), else down.
    static constexpr int kMoveUp = 1;
    static constexpr int kMoveDown = 2;

    explicit UnitWordEditListController(router::UnitWordEditListParams params);
    ~UnitWordEditListController() override;

    QCoro::Task<UnitWordEditListState> build() override;

    // The next page appended; a failure clears the loading flag and reaches
    // the caller.
    QCoro::Task<void> loadMore();
    // Another unit of the book from its first page, through loading; a
    // failure becomes the error state.
    QCoro::Task<void> switchUnit(qint64 unitId, QString unitName);
    // The shown unit from its first page, the list kept until the reply; a
    // failure reaches the caller.
    QCoro::Task<void> refreshAll();
    // Removes the word at `index`; "删除成功" once the server took it.
    QCoro::Task<void> deleteWord(int index);
    // Moves the word at `index` one place; nothing is sent when the place
    // lies outside the loaded list.
    QCoro::Task<void> moveWord(int index, int moveType);
    // The book's units; empty when the reply has none.
    QCoro::Task<std::vector<SelfBookUnitDataBean>> loadUnits();

    const router::UnitWordEditListParams &params() const { return params_; }
    // The unit shown, or loading after a switch, and its name.
    qint64 unitId() const { return unitId_; }
    const QString &unitName() const { return unitName_; }
    // Whether the word at `index` of `count` loaded words may move.
    static bool canMove(int index, int moveType, int count);

private:
    // One edit as tapped: the unit and word it is for; moveType 0 deletes.
    struct Edit
    {
        qint64 unitId = 0;
        qint64 wordId = 0;
        int moveType = 0;
    };

    std::optional<UnitWordEditListState> currentValue() const;
    void publish(UnitWordEditListState next);
    bool loadsWords() const { return params_.unitType == 1; }
    // One page of the unit now chosen after `startWordsId` (0: the first).
    QCoro::Task<CustomWordbookWordsData> loadPage(qint64 startWordsId);
    // Queues `edit` behind the edits still running; completes when it ended.
    QCoro::Task<void> enqueue(Edit edit);
    // Sends `edit` once `before` ended, then patches the list.
    QCoro::Task<void> send(platform::SharedFuture<void> before, Edit edit);
    // The id of the word a move swaps with in the shown list; none when the
    // unit or the word is not shown or the place is off the list.
    std::optional<qint64> neighbourOf(const Edit &edit) const;
    void patch(const Edit &edit, std::optional<qint64> neighbour);

    router::UnitWordEditListParams params_;
    qint64 unitId_ = 0;
    QString unitName_;
    std::shared_ptr<CustomWordbookDetailLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    platform::RequestGate loads_;
    // The last edit queued; the next one starts when it ended.
    platform::SharedFuture<void> lastEdit_;
};

} // namespace movra::features::wordbook::my_book

template<>
struct std::hash<movra::router::UnitWordEditListParams>
{
    std::size_t operator()(const movra::router::UnitWordEditListParams &params) const noexcept;
};

namespace movra::features::wordbook::my_book {

inline const platform::AsyncNotifierProviderFamily<UnitWordEditListController, router::UnitWordEditListParams>
    unitWordEditListControllerProvider{{.autoDispose = true, .name = "unitWordEditListControllerProvider"}};

} // namespace movra::features::wordbook::my_book
