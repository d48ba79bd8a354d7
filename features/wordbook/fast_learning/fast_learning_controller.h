#pragma once

// Runs one fast-learning session: loads the source's cards, takes the
// know / don't-know answers (a second answer within half a second is
// ignored), loads the word detail of a don't-know card under a request
// generation, moves between cards, records each answered word with the
// learning progress service by the rule of its source, counts the study
// seconds while cards are shown, marks words collected or mastered, keeps
// the two display settings and hands the session over to the summary page.
// One instance per parameter record, disposed when no page watches it; its
// disposal stops the clock and sends the pending progress.

#include "features/wordbook/fast_learning/fast_learning_loader.h"
#include "features/wordbook/fast_learning/fast_learning_state.h"

#include "router/wordbook_params.h"

#include "platform/async/clock.h"
#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class LearningProgressService;
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::fast_learning {

// The word flags a card carries.
enum class FastWordFlag { collect, master };

class FastLearningController : public platform::AsyncNotifier<FastLearningState>
{
public:
    static constexpr platform::Millis kTick{1000};
    // Answers closer together than this count once.
    static constexpr qint64 kAnswerGuardMs = 500;

    explicit FastLearningController(router::FastLearningParams params);
    ~FastLearningController() override;

    QCoro::Task<FastLearningState> build() override;

    // Loads the cards again (the retry of the error view); the cursor stays
    // when it still falls inside the list.
    QCoro::Task<void> refresh();
    // 1 don't know (opens the detail card), 2 know (moves on). True when
    // the answer was "know" on the last card: the session is to end.
    QCoro::Task<bool> handleLearning(qint64 isKnow);
    // Marks the card misremembered; true when it is the last one.
    bool handleMisremember();
    // From the detail card to the next one; nothing on the last card.
    void handleNext();
    // A drawer jump: that card in recognize mode, the drawer closed.
    void toCurrentWord(int index);
    void setLeftPopupShow(bool open);
    QCoro::Task<void> retryDetail();
    void toggleDetailSentenceMode();
    void selectDetailStudyMode(StudyMode mode);

    // The summary's parameters, none without cards.
    std::optional<router::CompleteExerciseParams> buildCompleteRoute() const;
    // Stores the session's word ids and cards for the summary page; false when
    // nothing was stored (no cards) or the store refused a write.
    QCoro::Task<bool> complete();
    // Sends the pending progress; false when a send failed (the ids stay).
    QCoro::Task<bool> flushPendingReport();

    // Marks at once; a refused request puts the old mark back and is
    // toasted. A tap while the same kind's request runs is ignored.
    QCoro::Task<void> toggleCollect();
    QCoro::Task<void> toggleMaster();
    // Saved at once; the same value changes nothing.
    void setShowImage(bool show);
    // 2 hides, anything else shows (1).
    void setShowVideo(qint64 value);

    const router::FastLearningParams &params() const { return params_; }
    qint64 studySeconds() const { return studySeconds_; }
    // mm:ss, the minutes unbounded.
    static QString timesTextOf(qint64 seconds);

private:
    std::optional<FastLearningState> currentValue() const;
    void assign(FastLearningState next);
    void startClock();
    void stopClock();
    void tick();
    void recordProgress(const FastLearningState &state, qint64 wordId) const;
    void goNext(FastLearningState state, qint64 isKnow);
    QCoro::Task<void> loadDetail();
    std::optional<FastLearningState> currentDetailRequestState(int index, platform::RequestGate::Token token,
                                                               qint64 wordId) const;
    QCoro::Task<void> toggleWordFlag(FastWordFlag flag);
    void persistSettings(const FastLearningState &state) const;

    router::FastLearningParams params_;
    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<FastLearningLoader> loader_;
    std::shared_ptr<LearningProgressService> progress_;
    platform::Clock *clockOwner_ = nullptr;
    platform::Clock::TimerId studyTimer_ = 0;
    qint64 studySeconds_ = 0;
    platform::RequestGate detailGate_;
    std::optional<qint64> lastLearningTapAt_;
    bool collecting_ = false;
    bool mastering_ = false;
    bool disposeCleanupRegistered_ = false;
};

} // namespace movra::features::wordbook::fast_learning

template<>
struct std::hash<movra::router::FastLearningParams>
{
    std::size_t operator()(const movra::router::FastLearningParams &params) const noexcept;
};

namespace movra::features::wordbook::fast_learning {

inline const platform::AsyncNotifierProviderFamily<FastLearningController, router::FastLearningParams>
    fastLearningControllerProvider{{.autoDispose = true, .name = "fastLearningControllerProvider"}};

} // namespace movra::features::wordbook::fast_learning
