#pragma once

// Runs one spelling exercise: builds its state for the route parameters,
// moves between words and modes, places and takes back tiles, judges
// answers, reveals the word and moves on by timers, collects words and keeps
// the settings. Wrong answers are gathered and handed to the learning
// progress service when the exercise closes. One instance per parameter
// record, disposed when no page watches it.

#include "features/wordbook/spell_exercise/spell_exercise_loader.h"
#include "features/wordbook/spell_exercise/spell_exercise_state.h"

#include "features/wordbook/shared/answer_timers.h"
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

namespace movra::features::wordbook::spell_exercise {

// What the page plays after an action.
enum class SpellExerciseAudioCue {
    keyPress,
    letterSuccessThenSplit,
    letterFailureThenSplit,
    spellingSuccessThenWord,
    spellingFailure,
    inputSuccessThenWord,
    inputFailure,
};

class SpellExerciseController : public platform::AsyncNotifier<SpellExerciseState>
{
public:
    using Cue = std::optional<SpellExerciseAudioCue>;

    static constexpr platform::Millis kRevealDelay{1000};
    static constexpr platform::Millis kAdvanceDelay{2700};
    static constexpr platform::Millis kClearDelay{500};

    explicit SpellExerciseController(router::SpellExerciseParams params);

    QCoro::Task<SpellExerciseState> build() override;

    // Loads the words again (the retry of the failure view).
    QCoro::Task<void> refresh();
    // Nothing for an index outside the list.
    void toCurrentWord(int index);
    // Nothing on the last word.
    void next();
    void subsectionChange(int tabIndex);

    // A tap on an option chip: places it in the cursor's box, or takes it
    // back while some box is still empty.
    Cue selectOptionsChange(int optionIndex);
    // A tap on a box: takes its option back, or makes it the cursor. False
    // for an index outside the boxes.
    bool selectCursorIndexChange(int boxIndex);

    // Typed text from the system keyboard (keyPress) or the in-app one.
    Cue changeValue(const QString &text);
    void setInputText(const QString &text);
    // The confirm key: a judged non-empty answer is judged again only after
    // a change.
    Cue testInput();
    // In the letter mode, when the in-app keyboard is in use.
    void showCustomKeyboard(bool useCustomKeyboard);

    // 1 collected, 0 not collected, -1 nothing done: no word, a request
    // still running, or refused (the old mark is back and the failure
    // toasted).
    QCoro::Task<int> collectWordChange();
    void setForm(const SpellExerciseForm &form);

    const router::SpellExerciseParams &params() const { return params_; }
    // The wrong ids handed over at disposal.
    const std::vector<qint64> &pendingWrongWordIds() const { return wrongWords_.pending(); }

private:
    std::optional<SpellExerciseState> currentValue() const;
    // Sets a data state; a non-empty wordsErrorList is kept for disposal.
    void assign(SpellExerciseState next);
    void handOverWrongWords();
    void clearSelectedOption(SpellExerciseState &state, int box, int option) const;
    Cue testSpellAll(SpellExerciseState state);
    std::vector<qint64> recordWrongWord(const SpellExerciseState &state) const;
    SpellExerciseState withTypedText(const QString &text) const;

    router::SpellExerciseParams params_;
    std::shared_ptr<SpellExerciseLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<LearningProgressService> progress_;
    // The reveal, move-on and clear steps; each action checks the state it
    // was scheduled for.
    AnswerTimers answerTimers_;
    WrongWordHandOver wrongWords_;
    CollectWordToggle collectToggle_;
    bool disposeRegistered_ = false;
};

} // namespace movra::features::wordbook::spell_exercise

template<>
struct std::hash<movra::router::SpellExerciseParams>
{
    std::size_t operator()(const movra::router::SpellExerciseParams &params) const noexcept;
};

namespace movra::features::wordbook::spell_exercise {

inline const platform::AsyncNotifierProviderFamily<SpellExerciseController, router::SpellExerciseParams>
    spellExerciseControllerProvider{{.autoDispose = true, .name = "spellExerciseControllerProvider"}};

} // namespace movra::features::wordbook::spell_exercise
