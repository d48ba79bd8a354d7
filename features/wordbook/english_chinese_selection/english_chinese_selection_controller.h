#pragma once

// Runs one English-Chinese selection: loads its words, judges every answer
// per subsection, moves between words and subsections, appends the words
// first answered wrong as a retry round at the end of the list, counts the
// seconds while the exercise is not complete, collects the current word and
// completes with the hand-over to the summary page. The wrong words go to
// the learning progress service, flushed before completion is published
// (waiting at most kCompleteFlushLimit) and again at disposal for what was
// not sent. One instance per parameter record, disposed when no page
// watches it.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_loader.h"
#include "features/wordbook/english_chinese_selection/english_chinese_selection_state.h"

#include "features/wordbook/shared/wrong_word_hand_over.h"
#include "features/wordbook/word_kit/data/collect_word_toggle.h"

#include "platform/async/clock.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class LearningProgressService;
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::english_chinese_selection {

enum class EnglishChineseSelectionAnswerKind { ignored, correct, wrong, replay };

struct EnglishChineseSelectionAnswerResult
{
    EnglishChineseSelectionAnswerKind kind = EnglishChineseSelectionAnswerKind::ignored;
    // For wrong: the chosen option and the question's solved key.
    std::optional<WordsExercisesResultBean> option;
    QString solvedKey;

    bool operator==(const EnglishChineseSelectionAnswerResult &) const = default;
};

class EnglishChineseSelectionController : public platform::AsyncNotifier<EnglishChineseSelectionState>
{
public:
    static constexpr platform::Millis kTick{1000};
    static constexpr platform::Millis kCompleteFlushLimit{2000};

    explicit EnglishChineseSelectionController(router::EnglishChineseSelectionParams params);
    ~EnglishChineseSelectionController() override;

    QCoro::Task<EnglishChineseSelectionState> build() override;

    // Loads the words again, keeping answers, marks, time and originalList;
    // without a state a new build.
    QCoro::Task<void> refresh();
    void setOption(const ChineseSelectionOption &option);
    void clearComplete();
    void clearWordModal();
    void markSolved(const QString &solvedKey);

    EnglishChineseSelectionAnswerResult selectOption(int optionIndex);
    // True when the page is to sound the (new) current word.
    bool next();
    bool previous();
    bool toCurrentWord(int index);
    bool subsectionChange(int typeIndex);

    // Hands over to the summary, reports the wrong words, then publishes
    // showComplete. A second call while one runs does nothing.
    QCoro::Task<void> handleComplete();
    // 1 collected, 0 not collected, -1 nothing done: no word, a request
    // still running, or refused (the old mark is back and the failure
    // toasted).
    QCoro::Task<int> collectWordChange();

    // The ids the wrong-word report sends (the last non-empty wordsErrorList).
    const std::vector<qint64> &pendingWrongWordIds() const { return wrongWords_.pending(); }

private:
    std::optional<EnglishChineseSelectionState> currentValue() const;
    // Sets a data state; a non-empty wordsErrorList is kept for the report.
    void assign(EnglishChineseSelectionState next);
    bool moveTo(int index);
    // Records the ids not yet handed to the progress service; true when any.
    bool recordWrongWords();
    void handOverAtDisposal();
    void startTimer();
    void stopTimer();
    void tick();

    router::EnglishChineseSelectionParams params_;
    std::shared_ptr<EnglishChineseSelectionLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<LearningProgressService> progress_;
    platform::Clock::TimerId tickTimer_ = 0;
    WrongWordHandOver wrongWords_;
    // The last completion flush was accepted in time.
    bool flushedClean_ = true;
    bool completing_ = false;
    CollectWordToggle collectToggle_;
    bool disposeRegistered_ = false;
};

} // namespace movra::features::wordbook::english_chinese_selection

template<>
struct std::hash<movra::router::EnglishChineseSelectionParams>
{
    std::size_t operator()(const movra::router::EnglishChineseSelectionParams &params) const noexcept;
};

namespace movra::features::wordbook::english_chinese_selection {

inline const platform::AsyncNotifierProviderFamily<EnglishChineseSelectionController,
                                                   router::EnglishChineseSelectionParams>
    englishChineseSelectionControllerProvider{{.autoDispose = true, .name = "englishChineseSelectionControllerProvider"}};

} // namespace movra::features::wordbook::english_chinese_selection
