#pragma once

// The re-learn step's cards: the pass's words by id with the shown card's
// detail, the move to the next card and the word flags. A detail that fails
// on a move clears the loading display and leaves its message on the state
// (the card's retry loads it again). A flag shows its new mark at once; a
// refused request puts the old mark back and is toasted (unless the network
// layer told the pupil), and a tap while that kind's request runs is
// ignored. One instance per parameter record, disposed with the step.

#include "features/wordbook/deep_review/deep_review_state.h"

#include "features/wordbook/fast_learning/fast_learning_state.h"

#include "features/wordbook/deep_review/reloading_notifier.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

namespace movra::features::wordbook::deep_review {

struct ReviewFastLearningParams
{
    qint64 selectType = 0;
    qint64 bookId = 0;
    qint64 reviewDay = 0;
    qint64 wordsType = 0;
    DeepReviewEntryType enterType = DeepReviewEntryType::matchGame;
    QString errorIds;

    bool operator==(const ReviewFastLearningParams &) const = default;
};

struct ReviewFastLearningState
{
    qint64 selectType = 0;
    qint64 bookId = 0;
    qint64 wordsType = 0;
    DeepReviewEntryType enterType = DeepReviewEntryType::matchGame;
    std::vector<FastQuestionsBean> list;
    std::vector<fast_learning::FastLeftNavItem> leftNavList;
    int currentIndex = 0;
    std::optional<FastQuestionsBean> selectWordObject;
    std::optional<WordLearningState> detailState;
    bool loadingDetail = false;
    std::optional<QString> errorMessage;

    bool isLast() const { return currentIndex >= static_cast<int>(leftNavList.size()) - 1; }
    qint64 shownWordId() const;
    bool operator==(const ReviewFastLearningState &) const = default;
};

enum class ReviewWordFlag { collect, master };

class ReviewFastLearningController : public ReloadingNotifier<ReviewFastLearningState>
{
public:
    explicit ReviewFastLearningController(ReviewFastLearningParams params) : params_(std::move(params)) {}

    // Loads from scratch; a detail still on its way is dropped.
    QCoro::Task<void> refresh()
    {
        detailGate_.invalidate();
        return ReloadingNotifier::refresh();
    }
    // To the next card; the id of the card left, 0 when nothing moved. A
    // failed detail still moves and reports the card left.
    QCoro::Task<qint64> next();
    // Loads the shown card's detail again (the card's retry).
    QCoro::Task<void> retryDetail();
    // The shown card's id, 0 without one.
    qint64 complete() const;
    QCoro::Task<void> toggleCollect();
    QCoro::Task<void> toggleMaster();
    void toggleDetailSentenceMode();
    void selectDetailStudyMode(StudyMode mode);

    const ReviewFastLearningParams &params() const { return params_; }

private:
    std::optional<ReviewFastLearningState> current() const;
    void assign(ReviewFastLearningState next);
    QCoro::Task<ReviewFastLearningState> load() override;
    QCoro::Task<std::optional<WordLearningState>> loadDetail(std::optional<FastQuestionsBean> card);
    QCoro::Task<void> loadShownDetail();
    QCoro::Task<void> toggleFlag(ReviewWordFlag flag);

    ReviewFastLearningParams params_;
    platform::RequestGate detailGate_;
    bool collecting_ = false;
    bool mastering_ = false;
};

} // namespace movra::features::wordbook::deep_review

template<>
struct std::hash<movra::features::wordbook::deep_review::ReviewFastLearningParams>
{
    std::size_t operator()(const movra::features::wordbook::deep_review::ReviewFastLearningParams &params) const noexcept;
};

namespace movra::features::wordbook::deep_review {

inline const platform::AsyncNotifierProviderFamily<ReviewFastLearningController, ReviewFastLearningParams>
    reviewFastLearningControllerProvider{{.autoDispose = true, .name = "reviewFastLearningControllerProvider"}};

} // namespace movra::features::wordbook::deep_review
