#pragma once

// The spell step's state machine for one word: option chips placed into
// answer boxes, the check of the whole word with its feedback sounds, the
// retry after a wrong word and the change from the syllable pass to the
// phonics pass. A word of two or more syllables is spelled twice (syllables,
// then phonics pieces), any other once from its phonics pieces. Sounds run
// as tasks of the session's own controller on the step's audio session, so
// a new sequence ends the previous one. A sound that fails is passed over:
// only an interruption (a new sequence, a tap, a stop) ends a sequence.
//
//   WordLearningSpellSession spell({syllables, phonics, wordUrl, session, onCheck});
//   connect(&spell, &WordLearningSpellSession::stateChanged, ...);
//   spell.selectOption(i, text);

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
struct AudioRequest;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

enum class SpellMode { syllable, phonics };
// correct is 1 and incorrect 2: the screen passes them on as the box mark.
enum class SpellResult { pending, correct, incorrect };

struct WordLearningSpellConfig
{
    std::vector<BookUnitWordsSyllableSplitDataBean> syllableParts;
    std::vector<BookUnitWordsPhonicsSplitDataBean> phonicsParts;
    QString wordAudioUrl;
    std::shared_ptr<vanto_audio::AudioSession> audioSession;
    // Told after every whole-word check: true when it was right.
    std::function<void(bool right)> onCheck;
};

struct WordLearningSpellState
{
    // The box the next option goes into; -1 when every box is filled.
    int cursorIndex = 0;
    SpellResult result = SpellResult::pending;
    bool showWord = false;
    SpellMode mode = SpellMode::phonics;
    bool isPlayingWord = false;
    // One per box, "" while empty.
    QStringList selectNames;
    // One per option of the pass: its box, or -1 while free.
    std::vector<int> optionSlots;
    std::vector<BookUnitWordsSyllableSplitDataBean> shuffledSyllableOptions;
    std::vector<BookUnitWordsPhonicsSplitDataBean> shuffledPhonicsOptions;
    std::vector<BookUnitWordsSyllableSplitDataBean> syllableParts;
    std::vector<BookUnitWordsPhonicsSplitDataBean> phonicsParts;
    QString wordAudioUrl;
    int attemptVersion = 0;
    int completionVersion = 0;

    // The syllable pass is in force (mode syllable and two or more syllables).
    bool isSyllableMode() const;
    // Boxes (and options) of the pass in force.
    int itemCount() const;
    // What box i must hold: the wordsLetter of part i of the pass.
    QString expectedText(int box) const;
    // The option texts of the pass in force, in their shuffled order.
    QStringList optionTexts() const;

    bool operator==(const WordLearningSpellState &) const = default;
};

class WordLearningSpellSession : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kLetterSuccessSound = "assets/mp3/letter_success.mp3";
    static constexpr const char *kLetterFailureSound = "assets/mp3/letter_failure.mp3";
    static constexpr const char *kDingSound = "assets/mp3/ding.mp3";
    static constexpr const char *kFailureSound = "assets/mp3/failure.mp3";

    explicit WordLearningSpellSession(WordLearningSpellConfig config, QObject *parent = nullptr);
    ~WordLearningSpellSession() override;

    const WordLearningSpellState &state() const { return state_; }
    bool isDisposed() const { return disposed_; }

    // The pupil tapped option `index` of the pass, showing `text`.
    void selectOption(int index, const QString &text);
    // The pupil tapped box `index`.
    void selectBox(int index);
    // Judges the filled boxes (run by the session when the last is filled).
    void checkSpell();
    void playBoxAudio(int index);
    // Plays the whole word; completes when its task ends.
    QCoro::Task<void> playWordVoice();
    // Moves on once the word has been shown and heard.
    void onWordPlayComplete();
    void dispose();

signals:
    // Only when the new state differs from the old one.
    void stateChanged();

private:
    void setState(WordLearningSpellState next);
    WordLearningSpellState emptiedPass(WordLearningSpellState from) const;
    std::optional<vanto_audio::AudioRequest> boxAudioRequest(int index) const;
    void runSequence(std::function<QCoro::Task<void>(vanto_audio::AudioTask)> body);
    void playEffectThenNext(QString asset);
    void playSuccessSequence();
    void playFailureThenReset();
    void handleAudioStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::function<void(bool)> onCheck_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    // Counts word replays, so only the latest clears the playing mark.
    quint64 wordReplay_ = 0;
    WordLearningSpellState state_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
