#pragma once

// The read step's voice logic over one PronunciationSession on the step's
// audio session: it follows the pupil's recording, sends a finished one to
// the evaluate callback, keeps the last evaluation, reports its score and
// answers with a feedback clip chosen by the score band. A new recording
// clears the last evaluation at once and drops a late answer.
//
//   WordLearningVoiceSession voice(audioSession, evaluate, onScore, "apple", 7);
//   voice.setStandardUrl(url);
//   voice.recordingChanged(true);   // the recorder started
//   voice.recordingChanged(false);  // stopped: evaluating
//   bool scored = co_await voice.submitRecording(path);

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_state.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class AudioTaskController;
template<typename Result>
class PronunciationSession;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

class WordLearningVoiceSession : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kHighScoreClip = "assets/mp3/greate.mp3";
    static constexpr const char *kMediumScoreClip = "assets/mp3/good.mp3";
    static constexpr const char *kLowScoreClip = "assets/mp3/try_again.mp3";

    // (recording path, word name, word id) → the evaluation, none or a throw
    // when there is none.
    using Evaluate =
        std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString path, QString word, qint64 id)>;
    using ScoreCallback = std::function<void(int score)>;

    WordLearningVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession, Evaluate evaluate,
                             ScoreCallback onScore, QString wordName, qint64 wordId, QObject *parent = nullptr);
    ~WordLearningVoiceSession() override;

    const WordLearningVoiceState &value() const { return state_; }
    bool isDisposed() const { return disposed_; }
    QString standardUrl() const { return standardUrl_; }
    void setStandardUrl(QString url) { standardUrl_ = std::move(url); }

    // The feedback clip of a score: 81 and above, 61 to 80, 60 and below.
    static QString feedbackClip(int score);
    // The "man" voice clip of a phone id made only of letters, digits, "_"
    // and "-"; none for any other id (the id comes from the evaluation
    // server and names a bundled file).
    static std::optional<QString> phoneClip(const QString &ipaId);

    void recordingChanged(bool isRecording);
    void recordingError();
    // False when the recording could not be scored (nothing kept then).
    QCoro::Task<bool> submitRecording(QString path);
    QCoro::Task<void> playStandard();
    QCoro::Task<void> playRecording();
    // The "man" voice clip of a phone (phoneClip); the state does not change.
    void playPhone(const QString &ipaId);
    // Idempotent: ends the evaluation and playback; no change afterwards.
    void dispose();

signals:
    void stateChanged();

private:
    void publish();

    std::shared_ptr<vanto_audio::AudioSession> audioSession_;
    std::shared_ptr<vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>> pronunciation_;
    std::unique_ptr<vanto_audio::AudioTaskController> phoneTasks_;
    ScoreCallback onScore_;
    QString wordName_;
    qint64 wordId_ = 0;
    QString standardUrl_;
    WordLearningVoiceState state_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
