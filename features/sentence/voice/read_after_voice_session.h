#pragma once

// Sentence read-after on a page's audio session: the standard recording,
// the pupil's recording told by the page's recorder, its evaluation by the
// page's function with the score's feedback clip, and the pupil's own
// recording played back. A reduced state of the pronunciation session is
// mirrored (never the recorded path); nothing changes after dispose.
//
//   ReadAfterVoiceSession voice(audio, evaluate, onError);
//   voice.startRecording();                  // the recorder became active
//   voice.stopRecording(true);               // a file is coming
//   auto result = co_await voice.submit(path, sentence.nameEn);
//
// The session stores no score; the page keeps what submit answers.

#include "shared/evaluation/voice_evaluation_bean.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/pronunciation_playback.h"

#include <qcoro/qcorotask.h>

#include <QMetaType>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class PronunciationSessionState;
template<typename Result>
class PronunciationSession;
} // namespace movra::vanto_audio

namespace movra::features::sentence {

// What a record bar draws; replaced as a whole on every change.
class ReadAfterVoiceState
{
    Q_GADGET
    Q_PROPERTY(bool recording MEMBER recording)
    Q_PROPERTY(bool validRecording MEMBER validRecording)
    Q_PROPERTY(bool evaluating MEMBER evaluating)
    Q_PROPERTY(QString playback READ playbackName)

public:
    bool recording = false;
    bool validRecording = false;
    bool evaluating = false;
    vanto_audio::PronunciationPlayback playback = vanto_audio::PronunciationPlayback::none;

    // "none", "standard", "word", "recording" or "feedback".
    QString playbackName() const;
    bool operator==(const ReadAfterVoiceState &) const = default;
};

class ReadAfterVoiceSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(movra::features::sentence::ReadAfterVoiceState state READ state NOTIFY stateChanged)

public:
    // Scores a recording against its sentence; none or a throw fail it.
    using Evaluate = std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString recordedPath,
                                                                                           QString sentenceText)>;
    // A failed or empty evaluation of the current attempt.
    using OnError = std::function<void(std::exception_ptr)>;

    struct Options
    {
        // End a standard playback at its end position (the session's positions).
        bool followPositions = true;
        // End the playback on the session's errors.
        bool followErrors = true;
    };

    ReadAfterVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession, Evaluate evaluate, OnError onError,
                          Options options, QObject *parent = nullptr);
    ReadAfterVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession, Evaluate evaluate, OnError onError,
                          QObject *parent = nullptr)
        : ReadAfterVoiceSession(std::move(audioSession), std::move(evaluate), std::move(onError), Options{}, parent)
    {
    }
    ~ReadAfterVoiceSession() override;

    const ReadAfterVoiceState &state() const { return state_; }
    bool isDisposed() const { return disposed_; }

    // The recorder became active: the pending evaluation and playback end.
    void startRecording();
    // The recorder stopped; valid when a file is coming for submit.
    void stopRecording(bool validRecording);
    // The result while this attempt is current and its feedback clip began;
    // none when refused (no valid recording, path or text), failed, empty,
    // stale or cancelled. Never throws.
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> submit(QString recordedPath, QString sentenceText);
    // Nothing for an empty address; completes once playback started.
    QCoro::Task<void> playStandard(QString url, std::optional<platform::Millis> initialPosition = std::nullopt,
                                   std::optional<platform::Millis> endPosition = std::nullopt);
    // Nothing for an empty path or while recording.
    QCoro::Task<void> playRecording(QString path);
    // Back to the initial state: the evaluation and playback end.
    void reset();
    // Idempotent.
    void dispose();

signals:
    void stateChanged();

private:
    void mirror(const vanto_audio::PronunciationSessionState &voice);

    using Voice = vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>;
    std::unique_ptr<Voice> voice_;
    ReadAfterVoiceState state_;
    bool disposed_ = false;
};

} // namespace movra::features::sentence

Q_DECLARE_METATYPE(movra::features::sentence::ReadAfterVoiceState)
