#pragma once

// The favourites or the wrong words: 10 words a page after a cursor, the
// mastery filter, the cover mode, the card selection, edit mode with its
// checks, the optimistic mastered mark, batch and single deletes. The
// lifecycle gate moves only when the controller builds (every reply after a
// rebuild or the page's close is dropped); the load gate with every page
// load, so a filter change supersedes a running load and the list never
// mixes two filters. One member per kind, gone with its last watcher.

#include "features/wordbook/my_book/data/saved_wordbook_detail_loader.h"
#include "features/wordbook/my_book/data/saved_wordbook_detail_state.h"

#include "features/wordbook/my_book/presentation/providers/word_list_detail_controller.h"

#include "platform/state/provider.h"

#include "router/route_enums.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::my_book {

class SavedWordbookDetailController : public WordListDetailController<SavedWordbookDetailState>
{
public:
    static constexpr const char *kLoadFailed = "加载失败";
    static constexpr const char *kChooseWords = "请选择单词";
    static constexpr const char *kDeleted = "删除成功";
    static constexpr const char *kDeleteFailed = "删除失败";
    static constexpr const char *kRemoved = "移除成功";
    static constexpr const char *kUnmasterFailed = "取消掌握异常";
    static constexpr const char *kMasterFailed = "添加掌握异常";

    // The filter's wordsType for menu entry 0, 1, 2 ("全部", "未掌握", "已掌握").
    static qint64 wordsTypeAt(int selectIndex);

    explicit SavedWordbookDetailController(router::SavedWordbookDetailKind kind);
    ~SavedWordbookDetailController() override;

    QCoro::Task<SavedWordbookDetailState> build() override;

    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore() override;
    QCoro::Task<void> selectModelChange(int index);
    QCoro::Task<void> toggleMaster(qint64 wordId);
    QCoro::Task<void> selectThemeConfirm() override;
    QCoro::Task<void> removeSingle() override;

    router::SavedWordbookDetailKind kind() const { return kind_; }

protected:
    QCoro::Task<void> refreshShown() override { return refresh(); }
    qint64 checkTotal(const SavedWordbookDetailState &state) const override { return state.totalSize; }

private:
    // The filter of the words listed before a filter change, with its paging.
    struct Filter
    {
        qint64 wordsType = 0;
        int selectIndex = 0;
        qint64 lastWrongId = 0;
        bool canLoadMore = false;
    };

    // A filter change's load supersedes a running one.
    QCoro::Task<void> loadWords(bool replace, bool supersede = false);

    router::SavedWordbookDetailKind kind_;
    std::shared_ptr<SavedWordbookDetailLoader> loader_;
    // Set while a filter change's load runs: its failure restores the
    // filter, so the menu names the listed words' filter.
    std::optional<Filter> pendingListed_;
};

inline const platform::AsyncNotifierProviderFamily<SavedWordbookDetailController, router::SavedWordbookDetailKind>
    savedWordbookDetailControllerProvider{{.autoDispose = true, .name = "savedWordbookDetailControllerProvider"}};

} // namespace movra::features::wordbook::my_book
