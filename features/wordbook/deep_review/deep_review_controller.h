#pragma once

// Runs one deep review: the step shown, the word sets that the steps'
// outcomes grow, the progress of the top line, the group end and the
// report of each reviewed word, sent at once. One instance per parameter
// record, disposed when the page no longer watches it.

#include "features/wordbook/deep_review/deep_review_state.h"

#include "router/wordbook_params.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class LearningProgressService;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::deep_review {

class DeepReviewController : public platform::AsyncNotifier<DeepReviewState>
{
public:
    explicit DeepReviewController(router::DeepReviewParams params);

    // The words type of a unit review is the home's textbook stage type
    // (1 when it is missing or cannot be read).
    QCoro::Task<DeepReviewState> build() override;

    // Only the first call with a total sets the total and the marks.
    void initTopLine(qint64 allReviewWords, std::vector<qint64> reviewGroup);
    // 1 right match, 2 wrong match, 3 re-learned, 4 right word choice.
    void progressChange(int type, qint64 wordId);
    // Reports the word as reviewed, sent at once; nothing without data.
    void addReviewWord(qint64 wordId);
    // Nothing when the step is the one shown.
    void changeNextStep(int step, DeepReviewStepChange change = {});
    // Shows the group-end picture; true when every word is reviewed.
    bool changeNextGroup();
    void reloadMatchGame();
    void hideExerciseCompleted();

    const router::DeepReviewParams &params() const { return params_; }

private:
    std::optional<DeepReviewState> current() const;
    void assign(DeepReviewState next);
    QCoro::Task<qint64> homeWordsType();

    router::DeepReviewParams params_;
    std::shared_ptr<LearningProgressService> progress_;
};

} // namespace movra::features::wordbook::deep_review

template<>
struct std::hash<movra::router::DeepReviewParams>
{
    std::size_t operator()(const movra::router::DeepReviewParams &params) const noexcept;
};

namespace movra::features::wordbook::deep_review {

inline const platform::AsyncNotifierProviderFamily<DeepReviewController, router::DeepReviewParams>
    deepReviewControllerProvider{{.autoDispose = true, .name = "deepReviewControllerProvider"}};

} // namespace movra::features::wordbook::deep_review
