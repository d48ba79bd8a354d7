#pragma once

// The choice practice's sounds on the page's audio session: the word, the
// right-answer ding and the failure clip. Each play takes a new generation;
// a newer play, any stop of the session (by anyone) and dispose supersede
// the running one, which then answers interrupted. `phase` tells the page
// what sounds; it returns to idle when the latest play ends or on a stop.
// A play never raises: a failure to prepare is logged and answers failed.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook::vocabulary_choice_practice {

class VocabularyChoicePracticeAudioSession : public QObject
{
    Q_OBJECT

public:
    using Phase = VocabularyChoicePracticeAudioPhase;

    static constexpr const char *kCorrectSound = "assets/mp3/ding.mp3";
    static constexpr const char *kFailureSound = "assets/mp3/failure.mp3";

    explicit VocabularyChoicePracticeAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                  QObject *parent = nullptr);
    ~VocabularyChoicePracticeAudioSession() override;

    Phase phase() const { return phase_; }
    quint64 generation() const { return generation_; }
    bool isDisposed() const { return disposed_; }

    // A word without a voice for `type` completes at once, leaving the phase.
    QCoro::Task<vanto_audio::PlayResult> playWord(UserBookWordsStudyItemBean word, WordAudioType type,
                                                  Phase phase = Phase::playingWord);
    QCoro::Task<vanto_audio::PlayResult> playCorrect();
    // Played with the phase idle.
    QCoro::Task<vanto_audio::PlayResult> playFailure();
    // Once: supersedes the running play, detaches, stops the session without waiting.
    void dispose();

    // The word's voice for the setting: American voice, else voiceEn;
    // British voiceEn, else voice; empty without either.
    static QString wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type);

signals:
    void phaseChanged();

private:
    QCoro::Task<vanto_audio::PlayResult> play(vanto_audio::AudioRequest request, Phase phase);
    void onStopped();
    void setPhase(Phase phase);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    quint64 stopListener_ = 0;
    quint64 generation_ = 0;
    Phase phase_ = Phase::idle;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::vocabulary_choice_practice
