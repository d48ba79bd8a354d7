#pragma once

// One custom wordbook: its units, the selected unit's words page by page
// (20 first, then 15 after the last loaded id), the cover mode, the card
// selection, edit mode with its checks, batch and single deletes and the
// rename. Two gates: the lifecycle gate moves only when the controller
// builds (every operation drops its result after a rebuild), the load gate
// with every page load and silent refresh (only the newest load applies).
// Deletes are also dropped after a unit switch. One member per book id,
// gone with its last watcher; a new repository rebuilds it.

#include "features/wordbook/my_book/data/custom_wordbook_detail_loader.h"
#include "features/wordbook/my_book/data/custom_wordbook_detail_state.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
class WordCardSelectionController;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::my_book {

class CustomWordbookDetailController : public platform::AsyncNotifier<CustomWordbookDetailState>
{
public:
    static constexpr const char *kLoadFailed = "加载失败";
    static constexpr const char *kDeleteFailed = "删除失败";
    static constexpr const char *kRenameFailed = "修改失败";

    explicit CustomWordbookDetailController(qint64 bookId);
    ~CustomWordbookDetailController() override;

    QCoro::Task<CustomWordbookDetailState> build() override;

    // Without data: loading, then the build's value or error; with data:
    // refreshAll (its failure reaches the caller).
    QCoro::Task<void> retry();
    // Units and the kept unit's first page again; edit mode ends. A failure
    // reaches the caller and changes nothing shown.
    QCoro::Task<void> refreshAll();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> tabsChange(int index);
    void sectionChange(int showIndex);
    void toggleEditMode();
    void checkAll(bool value);
    void handleCheck(qint64 wordId);
    void selectWordChange(qint64 wordId);
    QCoro::Task<void> selectThemeConfirm();
    void deleteModalShow(qint64 wordId);
    void delModalCancel();
    QCoro::Task<void> removeSingle();
    QCoro::Task<void> renameBook(QString name);

    qint64 bookId() const { return bookId_; }
    WordCardSelectionController &selection() { return *selection_; }

private:
    std::optional<CustomWordbookDetailState> currentValue() const;
    void publish(CustomWordbookDetailState next);
    QCoro::Task<void> loadWords(bool replace, qint64 unitId);

    qint64 bookId_;
    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<CustomWordbookDetailLoader> loader_;
    std::unique_ptr<WordCardSelectionController> selection_;
    platform::RequestGate lifecycle_;
    platform::RequestGate loads_;
};

inline const platform::AsyncNotifierProviderFamily<CustomWordbookDetailController, qint64>
    customWordbookDetailControllerProvider{{.autoDispose = true, .name = "customWordbookDetailControllerProvider"}};

} // namespace movra::features::wordbook::my_book
