#pragma once

// The selection's sounds on the page's audio session: the current word, a
// wrongly chosen option's word and the right-answer ding. Each play answers
// how it ended; a play counts as completed only while it is still the
// latest: a later play, a stop (own or from outside) or the disposal makes
// it interrupted, whatever the player reported. A word without an address
// counts as played to its end.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "features/wordbook/shared/exercise_audio_session.h"

#include <QString>

#include <memory>

namespace movra::features::wordbook::english_chinese_selection {

enum class EnglishChineseSelectionPlayback { idle, word, wrongOption, correctDing };

class EnglishChineseSelectionAudioSession : public ExerciseAudioSession
{
    Q_OBJECT

public:
    static constexpr const char *kCorrectSound = "assets/mp3/ding.mp3";

    explicit EnglishChineseSelectionAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                 QObject *parent = nullptr);

    EnglishChineseSelectionPlayback playback() const
    {
        return static_cast<EnglishChineseSelectionPlayback>(phaseValue());
    }

    QCoro::Task<vanto_audio::PlayResult> playWord(QString url);
    QCoro::Task<vanto_audio::PlayResult> playWrongOption(QString url);
    QCoro::Task<vanto_audio::PlayResult> playCorrect();

    // The voice of the pupil's accent (voice American, voiceEn British),
    // each falling back to the other.
    static QString wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type);
    static QString optionVoice(const WordsExercisesResultBean &option, WordAudioType type);

signals:
    void playbackChanged();

private:
    QCoro::Task<vanto_audio::PlayResult> playUrl(QString url, EnglishChineseSelectionPlayback value);
    void phaseValueChanged() override { emit playbackChanged(); }
};

} // namespace movra::features::wordbook::english_chinese_selection
