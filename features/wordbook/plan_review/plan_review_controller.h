#pragma once

// The plan review of one plan book: its review days, one shown at a time,
// the shown day's words fifteen a page by the server's cursor, the day's
// reviewed ids, the cover mode, the card selection and the collect and
// master marks (shown at once, put back on a refusal). Day changes and
// pages share one request gate: an older answer is dropped, and an answer
// applies onto the state current then (cover mode, busy flags and marks
// changed meanwhile stay). A failed day change shows the day shown before
// again. One member per plan book, gone with its last watcher.

#include "features/wordbook/plan_review/plan_review_load.h"
#include "features/wordbook/plan_review/plan_review_navigation.h"
#include "features/wordbook/plan_review/plan_review_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/plan/plan_entry.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::plan_review {

class PlanReviewController : public platform::AsyncNotifier<PlanReviewState>
{
public:
    explicit PlanReviewController(router::PlanBookParams params);
    ~PlanReviewController() override;

    // Days, then the first day's first page with its reviewed ids; fails
    // with "计划复习日期尚未加载" without days.
    QCoro::Task<PlanReviewState> build() override;

    QCoro::Task<void> loadMore();
    // Failures reach the caller once the day shown before is back.
    QCoro::Task<void> tabsChange(int index);
    void sectionChange(int coverMode);
    void selectWord(qint64 wordsBasicId);
    void zhShowChange(qint64 wordsBasicId);
    QCoro::Task<void> toggleCollect(qint64 wordsBasicId);
    QCoro::Task<void> toggleMaster(qint64 wordsBasicId);
    QCoro::Task<void> refreshReviewedIds();

    QCoro::Task<std::optional<PlanReviewDeepReviewArgs>> buildDeepReviewArgs();
    std::optional<WordLearningPrefill> buildDeepReviewPrefill(qint64 wordsBasicId) const;
    std::optional<PlanReviewFastReviewArgs> buildFastReviewArgs() const;

    const router::PlanBookParams &params() const { return params_; }
    WordCardSelectionController &selection() { return *selection_; }

private:
    std::optional<PlanReviewState> currentValue() const;
    void publish(PlanReviewState next);
    QCoro::Task<void> toggleWordFlag(qint64 wordsBasicId, plan::PlanWordMark flag);

    router::PlanBookParams params_;
    std::unique_ptr<WordCardSelectionController> selection_;
    std::shared_ptr<WordBookRepository> words_;
    std::unique_ptr<PlanReviewLoader> loader_;
    std::unique_ptr<PlanReviewNavigation> navigation_;
    platform::RequestGate gate_;
    // The day whose words are listed: what a failed day change shows again.
    PlanReviewState settled_;
};

inline const platform::AsyncNotifierProviderFamily<PlanReviewController, router::PlanBookParams>
    planReviewControllerProvider{{.autoDispose = true, .name = "planReviewControllerProvider"}};

} // namespace movra::features::wordbook::plan_review
