#pragma once

// One of the two word lists (learned or mastered), ten words a page. Every
// page load (first, retry, refresh, load more, filter) takes the load
// generation; only the newest applies, and nothing once the provider is
// gone. The retry is single-flight. Master and collect toggles run one
// request per word at a time and apply to the state current at their
// answer. The mastered list's removal un-masters the word on the server
// and drops it once accepted. The card selection lives with the
// controller. One member per list type, gone with its last watcher.

#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::features::reading::vocabulary_progress_list {

class VocabularyProgressListController : public platform::AsyncNotifier<VocabularyProgressListState>
{
public:
    static constexpr const char *kRemoved = "移除成功";
    static constexpr const char *kRemoveFailed = "删除失败";

    explicit VocabularyProgressListController(VocabularyProgressListType type);

    QCoro::Task<VocabularyProgressListState> build() override;

    // The next page, only with data, not loading, more pages and words.
    QCoro::Task<void> loadMore();
    // The first page again with the current filter; not while loading.
    QCoro::Task<void> refresh();
    // The first load again after a failed build; joins a running retry.
    QCoro::Task<void> retry();
    // Filter index 0 to 2 (the learned list's); the same index while idle
    // is ignored. The selection resets; a failure reaches the caller.
    QCoro::Task<void> selectModelChange(int index);
    void sectionChange(wordbook::WordShowType showIndex);
    void selectWordChange(qint64 wordId);
    QCoro::Task<void> toggleMaster(qint64 wordId);
    QCoro::Task<void> toggleCollect(qint64 wordId);
    void deleteModalShow(qint64 wordId);
    void delModalCancel();
    QCoro::Task<void> removeSingle();
    void handleCheck(qint64 wordId);
    // The selected word's index in wordList; 0 without one or words.
    int startStudyIndex() const;

    VocabularyProgressListType type() const { return type_; }
    wordbook::WordCardSelectionController &selection() { return *selection_; }

private:
    QCoro::Task<void> loadWords(bool reset, qint64 wordsType, std::optional<int> filterIndex);
    void publish(const std::function<void(VocabularyProgressListState &)> &change);
    // Runs one toggle of `wordId`; `loadingId` is masterLoadingId or collectLoadingId.
    QCoro::Task<void> toggle(qint64 wordId, bool master);

    VocabularyProgressListType type_;
    std::optional<VocabularyProgressListLoader> loader_;
    platform::RequestGate loads_;
    platform::SingleFlight<void> retrying_;
    std::unique_ptr<wordbook::WordCardSelectionController> selection_;
};

inline const platform::AsyncNotifierProviderFamily<VocabularyProgressListController, VocabularyProgressListType>
    vocabularyProgressListControllerProvider{{.autoDispose = true, .name = "vocabularyProgressListControllerProvider"}};

} // namespace movra::features::reading::vocabulary_progress_list
