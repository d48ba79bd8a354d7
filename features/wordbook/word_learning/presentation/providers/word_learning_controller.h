#pragma once

// The word axis of the word-learning page: loads the tab strip and the
// selected word, switches words when the pupil moves the cursor, decides
// which words count as learned or wrong and hands their ids to the
// learning-progress service, and flips the collect and master marks on the
// server. One instance per parameter record (prefill included), disposed
// when no page listens; rebuilt when the repository or the pupil's accent
// changes.

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"

#include "features/wordbook/single_word_spelling/single_word_spelling_params.h"

#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/selection/single_level_selection_controller.h"

#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/parental_control_sync_service.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace movra::features::wordbook {


class WordLearningController : public platform::AsyncNotifier<WordLearningState>
{
public:
    // How long the first build waits for the parental-control refresh.
    static constexpr qint64 kParentalRefreshLimitMs = 2000;

    explicit WordLearningController(WordLearningParams params);
    ~WordLearningController() override;

    QCoro::Task<WordLearningState> build() override;

    const WordLearningParams &params() const { return params_; }
    // The word cursor: length = tabs, index = selected tab.
    shared::SingleLevelSelectionController &wordSelection() { return *wordSelection_; }
    // True while the controller itself moves the cursor.
    bool isSyncingSelection() const { return syncingSelection_; }

    // Loading, then the result of a fresh first load.
    QCoro::Task<void> retry();
    // A right answer in the write step: learned in afterSteps mode.
    void handleOverLeadning();
    // A wrong attempt in the spell step: the selected word is wrong, once.
    void addErrorWord();
    // Flushes the progress service; on success both id lists are emptied.
    QCoro::Task<bool> saveLearnedAndErrorWords();
    // Flip the mark on the server, then in the state; a failure reaches the
    // caller and changes nothing.
    QCoro::Task<void> toggleCollect();
    QCoro::Task<void> toggleMaster();
    // Only for a word with both sentences and a scene video.
    void toggleSentenceMode();
    void selectStudyMode(StudyMode mode);
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluateWordAudio(QString recordingPath, QString word,
                                                                             qint64 wordId);
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString recordingPath,
                                                                                 QString sentence);
    // What the write step types: the selected word of `state`.
    SingleWordSpellingParams spellingParams(const WordLearningState &state) const;
    // Remembers the answer of the current word and revision once; sends
    // nothing.
    void reportDetailAnswer(qint64 revision, int answerType, qint64 wordId);
    // The reports taken so far, (revision, answer type).
    const std::set<std::pair<qint64, int>> &detailAnswers() const { return detailAnswers_; }

private:
    enum class FlagKind { collect, master };

    QCoro::Task<WordLearningState> firstLoad();
    QCoro::Task<WordLearningState> initialLoad(WordLearningState state, qint64 wordId);
    WordLearningState applyPrefill(WordLearningState state, const WordLearningPrefill &prefill);
    QCoro::Task<void> completePrefill();
    QCoro::Task<void> switchWord(int index);
    QCoro::Task<void> toggleFlag(FlagKind kind);
    QCoro::Task<WordLearningDetail> loadDetail(qint64 wordId) const;
    void onCursorChanged();
    void quietCursorSync(int fallbackIndex, const std::vector<WordTabBean> &tabs, std::optional<qint64> wanted);
    void moveCursorQuietly(std::optional<int> length, std::optional<int> index);
    // The current data state, none while loading or failed.
    std::optional<WordLearningState> currentValue() const;
    // Sets a data state and hands newly listed ids to the progress service.
    void assign(WordLearningState next);
    void recordProgress(const WordLearningState &next);
    std::optional<ReviewScope> reviewScope() const;

    WordLearningParams params_;
    std::shared_ptr<LearningProgressService> progress_;
    std::shared_ptr<ParentalControlSyncService> parentalSync_;
    WordAudioType audioType_ = WordAudioType::en;
    std::shared_ptr<WordLearningLoader> loader_;
    std::unique_ptr<shared::SingleLevelSelectionController> wordSelection_;
    platform::RequestGate gate_;
    bool syncingSelection_ = false;
    bool ignoreCursor_ = true;
    std::set<qint64> handedLearned_;
    std::set<qint64> handedWrong_;
    std::set<std::pair<qint64, int>> detailAnswers_;
};

} // namespace movra::features::wordbook

template<>
struct std::hash<movra::router::WordLearningParams>
{
    std::size_t operator()(const movra::router::WordLearningParams &params) const noexcept;
};

namespace movra::features::wordbook {

inline const platform::AsyncNotifierProviderFamily<WordLearningController, WordLearningParams>
    wordLearningControllerProvider{{.autoDispose = true, .name = "wordLearningControllerProvider"}};

} // namespace movra::features::wordbook
