#pragma once

// The spelling page's sounds on its audio session: the word as the
// announcement setting asks, one split (syllable address or phonics clip),
// the key click, the tile feedback and the answer feedback followed by the
// word. One sequence at a time: a new sound ends the one before, and an
// ended sequence takes no further step. playingWord is true while a word
// started here sounds, and is cleared only by the sequence that set it.

#include "features/wordbook/spell_exercise/spell_exercise_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::spell_exercise {

class SpellExerciseAudioSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY playingWordChanged)

public:
    explicit SpellExerciseAudioSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent = nullptr);
    ~SpellExerciseAudioSession() override;

    bool playingWord() const { return playingWord_; }

    // The word; with continueWithSplit, after it completes, the cursor's
    // split when hints are on and the board has more than one tile.
    QCoro::Task<void> playWord(SpellExerciseState state, WordAudioType type, bool continueWithSplit = false);
    // The split at cursorIndex, else at the state's cursor.
    QCoro::Task<void> playCurrentSplit(SpellExerciseState state, WordAudioType type,
                                       std::optional<int> cursorIndex = std::nullopt);
    QCoro::Task<void> playKeyPress();
    // The tile click, then (hints on, a cursor left) the cursor's split.
    QCoro::Task<void> playLetterFeedback(SpellExerciseState state, WordAudioType type, bool success);
    // The answer clip; a right answer then plays the word.
    QCoro::Task<void> playAnswerFeedback(SpellExerciseState state, WordAudioType type, bool correct, bool typed);
    void stop();
    // Once: ends the sequence, detaches and stops the session.
    void dispose();

    // The word's address for the announcement mode; empty for none.
    static QString wordUrl(const SpellExerciseState &state, WordAudioType type);

signals:
    void playingWordChanged(bool playingWord);

private:
    QCoro::Task<void> runSequence(std::function<QCoro::Task<void>(vanto_audio::AudioTask)> body);
    QCoro::Task<void> playSplitIn(vanto_audio::AudioTask task, SpellExerciseState state, WordAudioType type,
                                  std::optional<int> cursorIndex);
    QCoro::Task<vanto_audio::PlayResult> playAssetIn(vanto_audio::AudioTask task, QString asset);
    QCoro::Task<void> playWordIn(vanto_audio::AudioTask task, QString url);
    void setPlayingWord(bool playing);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    bool playingWord_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::spell_exercise
