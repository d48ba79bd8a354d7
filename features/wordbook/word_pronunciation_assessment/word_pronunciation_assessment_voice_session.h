#pragma once

// The reading test's voice loop over one PronunciationSession on the page's
// audio session: the active word plays when it is activated and its stored
// result comes back; a finished recording is evaluated, its result handed
// to onResult with the word it was made for, shown and answered with the
// feedback clip of its band. A result that arrives after the word changed
// is dropped; after dispose nothing changes or plays.
//
//   WordPronunciationAssessmentVoiceSession voice(audioSession, evaluate, onResult);
//   co_await voice.activateWord(stored, url, "apple", 7);
//   voice.recordingChanged(true);   // the recorder started
//   voice.recordingChanged(false);  // stopped: evaluating
//   auto result = co_await voice.submitRecording(path);

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_state.h"

#include "vanto_audio/src/audio/pronunciation_playback.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
template<typename Result>
class PronunciationSession;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::word_pronunciation_assessment {

struct WordPronunciationAssessmentVoiceState
{
    bool recording = false;
    // The last recording ended normally and may be scored.
    bool validRecording = false;
    bool evaluating = false;
    // What "我的发音" plays.
    std::optional<QString> recordedPath;
    // -1: no result.
    int score = -1;
    double rate = 0;
    std::optional<std::vector<shared::VoiceEvaluationWordBean>> textScoreList;
    vanto_audio::PronunciationPlayback playback = vanto_audio::PronunciationPlayback::none;

    // Score -1, rate 0, no list.
    void clearResult();
    bool hasRecording() const { return recordedPath && !recordedPath->isEmpty(); }

    bool operator==(const WordPronunciationAssessmentVoiceState &) const = default;
};

class WordPronunciationAssessmentVoiceSession : public QObject
{
    Q_OBJECT

public:
    // (recording path, word, word id) → the evaluation, none, or a throw.
    using Evaluator = std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString path, QString word,
                                                                                           qint64 wordId)>;
    using ResultCallback = std::function<void(qint64 wordId, WordPronunciationAssessmentResult result)>;

    WordPronunciationAssessmentVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                            Evaluator evaluator, ResultCallback onResult, QObject *parent = nullptr);
    ~WordPronunciationAssessmentVoiceSession() override;

    const WordPronunciationAssessmentVoiceState &value() const { return state_; }
    bool isDisposed() const { return disposed_; }
    qint64 activeWordId() const { return activeWordId_; }
    QString activeWordUrl() const { return activeUrl_; }

    // The record area's events.
    void recordingChanged(bool isRecording);
    void recordingFailed();
    // None when the recording cannot be scored (empty path, no word), the
    // evaluation failed or was superseded, or the word changed meanwhile;
    // otherwise the stored result, once its feedback clip started or was cut.
    QCoro::Task<std::optional<WordPronunciationAssessmentResult>> submitRecording(QString path);

    // Complete once playback has started (at once when nothing plays).
    QCoro::Task<void> playWord();
    QCoro::Task<void> playStandard();
    QCoro::Task<void> playRecording();
    // The "man" clip of a plain phone id; any other id plays nothing.
    QCoro::Task<void> playPhone(QString ipaId);

    // Makes the word active: resets the loop, restores `stored` (or clears
    // the result) and plays the word.
    QCoro::Task<void> activateWord(std::optional<WordPronunciationAssessmentResult> stored, QString audioUrl,
                                   QString word, qint64 wordId);
    // No active word; the initial state.
    QCoro::Task<void> clear();
    // Idempotent.
    void dispose();

signals:
    void stateChanged();

private:
    void syncPronunciationState();
    void publish(WordPronunciationAssessmentVoiceState next);

    std::shared_ptr<vanto_audio::AudioSession> audioSession_;
    std::shared_ptr<vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>> pronunciation_;
    ResultCallback onResult_;
    WordPronunciationAssessmentVoiceState state_;
    bool disposed_ = false;
    int activations_ = 0;
    QString activeWord_;
    qint64 activeWordId_ = 0;
    QString activeUrl_;
};

} // namespace movra::features::wordbook::word_pronunciation_assessment
