#pragma once

// The dialogue tab's controller, one per scene book id (gone with its last
// watcher): loads the book's sentences, merges their word timing on a
// worker, derives the top pictures, owns the current-sentence selection and
// the translation-show mode with its stored setting, and reports the day's
// scene-speaking task. A reply that lands after a rebuild or disposal gives
// the empty state and leaves the selection alone.

#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_state.h"

#include "shared/selection/single_level_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::sentence::ai_speaking_detail {

class ReadingTabController : public platform::AsyncNotifier<ReadingTabState>
{
public:
    static constexpr const char *kPrepareWorker = "scene-reading.prepare";
    static constexpr qint64 kSceneSpokenTaskId = 305;

    explicit ReadingTabController(qint64 bookId);
    ~ReadingTabController() override;

    QCoro::Task<ReadingTabState> build() override;

    shared::SingleLevelSelectionController *selection() const { return selection_.get(); }
    void selectSentence(int position) { selection_->select(position); }
    // Without data nothing changes.
    void changeTransShow(TransShowMode mode);
    // Failures are ignored.
    QCoro::Task<void> completeSceneSpokenTask();

private:
    ReadingTabState emptyState() const;

    qint64 bookId_ = 0;
    TransShowMode restored_ = TransShowMode::none;
    std::unique_ptr<shared::SingleLevelSelectionController> selection_;
};

inline const platform::AsyncNotifierProviderFamily<ReadingTabController, qint64> readingTabControllerProvider{
    {.autoDispose = true, .name = "sceneReadingTabControllerProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
