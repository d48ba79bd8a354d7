#pragma once

// The exam-frequency heat map of one book: loads its words by a key-set
// cursor under a filter and a display mode (a load generation and the
// liveness check keep only the newest load's result), keeps the selected and
// expanded words, and sets a word's collected or mastered mark once the
// server has accepted it, patched by autoId into the list as it is then.
// One instance per book id, disposed when no page watches it.

#include "features/wordbook/frequency_heatmap/frequency_heatmap_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::frequency_heatmap {

class FrequencyHeatmapController : public platform::AsyncNotifier<FrequencyHeatmapState>
{
public:
    explicit FrequencyHeatmapController(qint64 bookId);

    QCoro::Task<FrequencyHeatmapState> build() override;

    // From the first page again; rethrows a failure (the words stay).
    QCoro::Task<void> refresh();
    // The next page after the last loaded word; rethrows a failure.
    QCoro::Task<void> loadMore();
    // Reload under the new mode or filter; failures become a toast.
    QCoro::Task<void> changeModel(int showType);
    QCoro::Task<void> changeFilter(FrequencyHeatmapFilter filter);
    // One request of each kind at a time; "操作失败，请稍后重试" on failure.
    QCoro::Task<void> toggleCollect(int index);
    QCoro::Task<void> toggleMaster(int index);
    // Selects and expands the word (list mode).
    void selectWordChange(int index);
    // Selects the word (grid mode) and gives its voice to play.
    std::optional<QString> gridChange(int index);

    WordCardSelectionController &selection() { return selection_; }
    qint64 bookId() const { return bookId_; }

private:
    enum class Mark { collect, master };

    std::optional<FrequencyHeatmapState> currentValue() const;
    void assign(FrequencyHeatmapState next);
    QCoro::Task<void> loadWords(bool reset, std::optional<FrequencyHeatmapState> query = std::nullopt);
    // One page of words after query's last word (from the start on reset).
    struct Page
    {
        std::vector<BookWordExamListBean> words;
        std::optional<qint64> wordsTotal;
        bool full = false;
    };
    QCoro::Task<Page> fetchPage(const FrequencyHeatmapState &query, bool reset) const;
    // The page's words instead of onto's on reset, else after them.
    static void applyPage(FrequencyHeatmapState &onto, Page page, bool reset);
    QCoro::Task<FrequencyHeatmapState> fetch(FrequencyHeatmapState query, bool reset) const;
    QCoro::Task<void> changeQuery(FrequencyHeatmapState query);
    QCoro::Task<void> toggle(int index, Mark mark);

    qint64 bookId_;
    std::shared_ptr<WordBookRepository> repository_;
    WordAudioType audioType_ = WordAudioType::en;
    qint64 generation_ = 0;
    WordCardSelectionController selection_;
};

inline const platform::AsyncNotifierProviderFamily<FrequencyHeatmapController, qint64>
    frequencyHeatmapControllerProvider{{.autoDispose = true, .name = "frequencyHeatmapControllerProvider"}};

} // namespace movra::features::wordbook::frequency_heatmap
