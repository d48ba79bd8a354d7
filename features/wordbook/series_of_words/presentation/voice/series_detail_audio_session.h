#pragma once

// The article's sounds on the page's audio session: a sentence's English
// voice and the answer feedback clips. Each play takes a new generation; a
// later play, a stop (own or from outside) and the disposal supersede the
// running one, which then answers interrupted whatever the player said.
// Only a sentence played to its end while still the latest reports
// sentenceCompleted, which the page uses to go on to the next one. A
// sentence without an address plays nothing and answers failed.

#include "features/wordbook/shared/exercise_audio_session.h"

#include <QString>

#include <memory>

namespace movra::features::wordbook::series_of_words {

enum class SeriesDetailPlayback { idle, sentence, feedback };

class SeriesDetailAudioSession : public ExerciseAudioSession
{
    Q_OBJECT

public:
    // Word learning's clips, in the program's resources.
    static constexpr const char *kCorrectSound = "assets/mp3/ding.mp3";
    static constexpr const char *kWrongSound = "assets/mp3/failure.mp3";

    explicit SeriesDetailAudioSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent = nullptr);

    SeriesDetailPlayback playback() const { return static_cast<SeriesDetailPlayback>(phaseValue()); }
    // The sentence that sounds, -1 when none does.
    int playingIndex() const { return playback() == SeriesDetailPlayback::sentence ? playingIndex_ : -1; }

    QCoro::Task<vanto_audio::PlayResult> playSentence(QString url, int index, double speed = 1.0);
    // Supersedes a sentence.
    QCoro::Task<vanto_audio::PlayResult> playFeedback(bool correct);

signals:
    void playbackChanged();
    void sentenceCompleted(int index);

private:
    void phaseValueChanged() override { emit playbackChanged(); }

    int playingIndex_ = -1;
};

} // namespace movra::features::wordbook::series_of_words
