#pragma once

// The read-after sheet's logic: it drives one PronunciationSession on the
// given audio session (recording state, evaluation tokens, playback) and
// keeps the sheet's SentenceVoiceState, mirroring the pronunciation state
// and adding the translation switch and the four scores of the last
// evaluation. Nothing changes after dispose; a late evaluation is dropped.
//
//   SentencePronunciationSession session(audio, evaluate, sentenceEvaluationText(sentence));
//   session.recordingChanged(true);    // recorder started: scores cleared
//   session.recordingChanged(false);   // stopped: evaluating
//   bool scored = co_await session.submit(path);

#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_voice_state.h"
#include "shared/evaluation/voice_evaluation_bean.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class PronunciationSessionState;
template<typename Result>
class PronunciationSession;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

class SentencePronunciationSession : public QObject
{
    Q_OBJECT
    // SentenceVoiceState::toVariantMap().
    Q_PROPERTY(QVariantMap state READ stateMap NOTIFY stateChanged)
    Q_PROPERTY(QString evaluationText READ evaluationText CONSTANT)

public:
    // Scores the recording against the reference text; none or a throw
    // count as a failed evaluation.
    using Evaluate = std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(
        QString recordingPath, QString referenceText)>;

    SentencePronunciationSession(std::shared_ptr<vanto_audio::AudioSession> audioSession, Evaluate evaluate,
                                 QString evaluationText, QObject *parent = nullptr);
    ~SentencePronunciationSession() override;

    const SentenceVoiceState &state() const { return state_; }
    QVariantMap stateMap() const { return state_.toVariantMap(); }
    QString evaluationText() const { return evaluationText_; }
    bool isDisposed() const { return disposed_; }

    // Active: the recording starts and the scores are cleared; inactive:
    // the recording stopped, valid and awaiting its evaluation.
    void recordingChanged(bool active);
    // Evaluates the recording; true when its scores were stored. An empty
    // path or evaluation text fails the recording and asks nothing.
    QCoro::Task<bool> submit(QString recordingPath);
    void recordingFailed();
    // Nothing for an empty address or while recording.
    QCoro::Task<void> playStandard(QString address);
    // Nothing without a recorded file.
    QCoro::Task<void> playRecording();
    void toggleTranslate();
    // Once only: ends the evaluation and playback, detaches from the audio
    // session.
    void dispose();

signals:
    void stateChanged();

private:
    void setState(const SentenceVoiceState::Changes &changes);
    void mirror(const vanto_audio::PronunciationSessionState &voice);

    using Voice = vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>;
    QString evaluationText_;
    std::unique_ptr<Voice> voice_;
    SentenceVoiceState state_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
