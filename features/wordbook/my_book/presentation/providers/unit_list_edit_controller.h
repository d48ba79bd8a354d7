#pragma once

// The units of one custom wordbook for editing, with the book's name, cover
// and creation time: rename the book, change its cover, add, rename, move and
// delete units. Each edit sends one request and patches the state in place;
// adding a unit reloads without a loading state. Edits go out one after
// another in tap order and find their unit by courseId when the answer comes.
// One member per bookId, gone with its last watcher.

#include "features/wordbook/my_book/data/unit_list_edit_state.h"

#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::my_book {

class UnitListEditController : public platform::AsyncNotifier<UnitListEditState>
{
public:
    static constexpr const char *kChanged = "修改成功";
    static constexpr const char *kAdded = "添加成功";
    static constexpr const char *kDeleted = "删除成功";
    // moveUnit's moveType: 1 up (towards the start), else down.
    static constexpr int kMoveUp = 1;
    static constexpr int kMoveDown = 2;

    explicit UnitListEditController(qint64 bookId);
    ~UnitListEditController() override;

    QCoro::Task<UnitListEditState> build() override;

    // Uploads the picture, then makes its address the cover. Failures reach
    // the caller.
    QCoro::Task<void> changeCover(QString filePath);
    // "修改成功" once the server took it, while the controller lives. Failures
    // reach the caller.
    QCoro::Task<void> renameBook(QString name);
    QCoro::Task<void> renameUnit(int index, QString name);
    // "添加成功", then the reload; a failed reload becomes the error state.
    QCoro::Task<void> addUnit(QString name);
    // Nothing is sent when the place lies outside the list.
    QCoro::Task<void> moveUnit(int index, int moveType);
    QCoro::Task<void> deleteUnit(int index);

    qint64 bookId() const { return bookId_; }
    // Whether the unit at `index` of `count` units may move.
    static bool canMove(int index, int moveType, int count);

private:
    std::optional<UnitListEditState> currentValue() const;
    void publish(UnitListEditState next);
    // The unit shown at `index`; none outside the list.
    std::optional<SelfBookUnitDataBean> unitAt(int index) const;
    QCoro::Task<UnitListEditState> load();
    // Runs `edit` once the edits queued before it ended; completes with it.
    QCoro::Task<void> enqueue(std::function<QCoro::Task<void>()> edit);
    QCoro::Task<void> runAfter(platform::SharedFuture<void> before, std::function<QCoro::Task<void>()> edit);

    qint64 bookId_ = 0;
    std::shared_ptr<WordBookRepository> repository_;
    platform::SharedFuture<void> lastEdit_;
};

inline const platform::AsyncNotifierProviderFamily<UnitListEditController, qint64> unitListEditControllerProvider{
    {.autoDispose = true, .name = "unitListEditControllerProvider"}};

} // namespace movra::features::wordbook::my_book
