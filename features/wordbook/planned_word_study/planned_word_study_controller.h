#pragma once

// Today's planned words of one plan book: pages of fifteen by page number,
// today's studied ids (the badges and the title count), the cover mode, the
// card selection and the collect and master marks (shown at once, put back
// on a refusal; an absent mark counts as unset). What word learning and
// fast learning start from. Back from learning, the pending progress is
// sent and the studied ids reload once at a time. One member per plan
// book, gone with its last watcher.

#include "features/wordbook/planned_word_study/planned_word_study_loader.h"
#include "features/wordbook/planned_word_study/planned_word_study_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/plan/plan_entry.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::planned_word_study {

class PlannedWordStudyController : public platform::AsyncNotifier<PlannedWordStudyState>
{
public:
    explicit PlannedWordStudyController(router::PlanBookParams params);
    ~PlannedWordStudyController() override;

    QCoro::Task<PlannedWordStudyState> build() override;

    QCoro::Task<void> loadMore();
    void sectionChange(int coverMode);
    QCoro::Task<void> toggleCollect(qint64 wordsBasicId);
    QCoro::Task<void> toggleMaster(qint64 wordsBasicId);
    void zhShowChange(qint64 wordsBasicId);
    void selectWord(qint64 wordsBasicId);

    std::optional<PlannedWordStudyStartStudyArgs> buildStartStudyArgs() const;
    std::optional<WordLearningPrefill> buildStartStudyPrefill(qint64 wordsBasicId) const;
    std::optional<router::FastLearningParams> buildFastLearningParams() const;

    // Sends the pending progress (a failure is only logged), then reloads
    // today's studied ids; a reload already running is not repeated.
    // Failures of the reload reach the caller.
    QCoro::Task<void> refreshAfterLearning();

    const router::PlanBookParams &params() const { return params_; }
    WordCardSelectionController &selection() { return *selection_; }
    bool isRefreshing() const { return refreshing_; }

private:
    std::optional<PlannedWordStudyState> currentValue() const;
    void publish(PlannedWordStudyState next);
    QCoro::Task<void> toggleWordFlag(qint64 wordsBasicId, plan::PlanWordMark flag);
    QCoro::Task<void> refreshStudyStatus();
    // The selected word's index; 0 without a selection or when it is not listed.
    int startIndex(const PlannedWordStudyState &state) const;

    router::PlanBookParams params_;
    std::unique_ptr<WordCardSelectionController> selection_;
    std::shared_ptr<WordBookRepository> words_;
    std::unique_ptr<PlannedWordStudyLoader> loader_;
    bool refreshing_ = false;
};

inline const platform::AsyncNotifierProviderFamily<PlannedWordStudyController, router::PlanBookParams>
    plannedWordStudyControllerProvider{{.autoDispose = true, .name = "plannedWordStudyControllerProvider"}};

} // namespace movra::features::wordbook::planned_word_study
