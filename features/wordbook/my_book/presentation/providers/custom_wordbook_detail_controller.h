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

#include "features/wordbook/my_book/presentation/providers/word_list_detail_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook::my_book {

class CustomWordbookDetailController : public WordListDetailController<CustomWordbookDetailState>
{
public:
    static constexpr const char *kLoadFailed = "加载失败";
    static constexpr const char *kDeleteFailed = "删除失败";
    static constexpr const char *kRenameFailed = "修改失败";

    explicit CustomWordbookDetailController(qint64 bookId);
    ~CustomWordbookDetailController() override;

    QCoro::Task<CustomWordbookDetailState> build() override;

    // Units and the kept unit's first page again; edit mode ends. A failure
    // reaches the caller and changes nothing shown.
    QCoro::Task<void> refreshAll();
    QCoro::Task<void> loadMore() override;
    QCoro::Task<void> tabsChange(int index);
    QCoro::Task<void> selectThemeConfirm() override;
    QCoro::Task<void> removeSingle() override;
    QCoro::Task<void> renameBook(QString name);

    qint64 bookId() const { return bookId_; }

protected:
    QCoro::Task<void> refreshShown() override { return refreshAll(); }
    qint64 checkTotal(const CustomWordbookDetailState &state) const override { return state.wordsTotal; }

private:
    QCoro::Task<void> loadWords(bool replace, qint64 unitId);

    qint64 bookId_;
    std::shared_ptr<CustomWordbookDetailLoader> loader_;
};

inline const platform::AsyncNotifierProviderFamily<CustomWordbookDetailController, qint64>
    customWordbookDetailControllerProvider{{.autoDispose = true, .name = "customWordbookDetailControllerProvider"}};

} // namespace movra::features::wordbook::my_book
