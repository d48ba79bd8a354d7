#pragma once

// The choice practice's sounds on the page's audio session: the word, the
// right-answer ding and the failure clip. Each play takes a new generation;
// a newer play, any stop of the session (by anyone) and dispose supersede
// the running one, which then answers interrupted. `phase` tells the page
// what sounds; it returns to idle when the latest play ends or on a stop.
// A play never raises: a failure to prepare is logged and answers failed.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "features/wordbook/shared/exercise_audio_session.h"

#include <memory>

namespace movra::features::wordbook::vocabulary_choice_practice {

class VocabularyChoicePracticeAudioSession : public ExerciseAudioSession
{
    Q_OBJECT

public:
    using Phase = VocabularyChoicePracticeAudioPhase;

    static constexpr const char *kCorrectSound = "assets/mp3/ding.mp3";
    static constexpr const char *kFailureSound = "assets/mp3/failure.mp3";

    explicit VocabularyChoicePracticeAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                  QObject *parent = nullptr);

    Phase phase() const { return static_cast<Phase>(phaseValue()); }

    // A word without a voice for `type` completes at once, leaving the phase.
    QCoro::Task<vanto_audio::PlayResult> playWord(UserBookWordsStudyItemBean word, WordAudioType type,
                                                  Phase phase = Phase::playingWord);
    QCoro::Task<vanto_audio::PlayResult> playCorrect();
    // Played with the phase idle.
    QCoro::Task<vanto_audio::PlayResult> playFailure();

    // The word's voice for the setting: American voice, else voiceEn;
    // British voiceEn, else voice; empty without either.
    static QString wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type);

signals:
    void phaseChanged();

private:
    QCoro::Task<vanto_audio::PlayResult> play(vanto_audio::AudioRequest request, Phase phase);
    void phaseValueChanged() override { emit phaseChanged(); }
};

} // namespace movra::features::wordbook::vocabulary_choice_practice
