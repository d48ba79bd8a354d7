#pragma once

// The record-evaluate-play loop of one pronunciation exercise. It follows
// the pupil's recording (told by the owner), sends a finished recording to
// an EvaluationGateway, keeps only the answer of the latest attempt and
// plays one sound at a time through the owner's AudioSession:
//
//   PronunciationSession<Score> voice(audioSession, gateway);
//   voice.recordingStarted();
//   voice.recordingStopped(true, true);
//   std::optional<Score> score = co_await voice.evaluateRecording(request);
//   co_await voice.playReference(reference, Millis(1500));
//
// A play does not end a pending evaluation (a tap on the reference sound
// while the score is on its way keeps the attempt); a new recording, a stop
// of the audio session from outside, the scope turning inactive, another
// session sounding, reset and dispose do. UI thread only; the audio session
// belongs to the owner.

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/voice/evaluation_gateway.h"
#include "vanto_audio/src/voice/pronunciation_session_state.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

class PronunciationSessionBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(movra::vanto_audio::PronunciationSessionState state READ state NOTIFY stateChanged)

public:
    struct Options
    {
        // End a standard playback at its end position (the session's positions).
        bool followPositions = true;
        // End the playback on the session's errors.
        bool followErrors = true;
        // The error of a failed or empty evaluation of the current attempt.
        std::function<void(std::exception_ptr)> onEvaluationError;
    };

    PronunciationSessionBase(AudioSession::Ptr audioSession, Options options);
    ~PronunciationSessionBase() override;

    const PronunciationSessionState &state() const { return state_; }
    const AudioSession::Ptr &audioSession() const { return audioSession_; }
    bool isDisposed() const { return disposed_; }

    void recordingStarted();
    void recordingStopped(bool valid, bool awaitingEvaluation = false);
    void recordingFailed();
    void invalidateEvaluation();

    // Complete once playback has started (or nothing was played).
    QCoro::Task<void> playReference(AudioRequest request, std::optional<platform::Millis> endPosition = std::nullopt);
    QCoro::Task<void> playAs(AudioRequest request);
    QCoro::Task<void> playRecording(QString path);
    QCoro::Task<void> playFeedback(AudioRequest request);
    // False unless a delivered evaluation is still current; then plays the
    // request under that evaluation and answers whether it is still current
    // once playback started.
    QCoro::Task<bool> playFeedbackForCurrentEvaluation(AudioRequest request);

    void reset();
    // Idempotent; the state no longer changes afterwards.
    void dispose();

signals:
    void stateChanged(const movra::vanto_audio::PronunciationSessionState &state);

protected:
    // Runs the evaluation; true when it delivered a result to the caller.
    using EvaluationCall = std::function<QCoro::Task<bool>()>;
    QCoro::Task<bool> runEvaluation(VoiceEvaluationRequest request, EvaluationCall call);

private:
    void setState(const PronunciationSessionState::Changes &changes);
    void replaceState(PronunciationSessionState next);
    void forgetEvaluation();
    void endEvaluationToken(AudioTaskEnd reason);
    bool isCurrentAttempt(int attempt) const;
    void cancelPlayback(AudioTaskEnd reason = AudioTaskEnd::cancelled);
    void resetPlayback();
    void onStopped();
    void onPosition(qint64 positionMs);
    void reportFailure(const std::exception_ptr &error, bool current);
    QCoro::Task<void> play(AudioRequest request, PronunciationPlayback kind,
                           std::optional<platform::Millis> endPosition);

    AudioSession::Ptr audioSession_;
    Options options_;
    PronunciationSessionState state_;
    SpeechEvaluationAttempt attempts_;
    std::optional<int> evaluatedAttempt_;
    AudioTaskToken::Ptr evaluationToken_;
    AudioTaskToken::Ptr playbackToken_;
    quint64 playbackGeneration_ = 0;
    std::optional<platform::Millis> endPosition_;
    AudioSession::ListenerId stopListener_ = 0;
    QList<QMetaObject::Connection> connections_;
    bool disposed_ = false;
};

// The session for one result type of the gateway.
template<typename Result>
class PronunciationSession : public PronunciationSessionBase
{
public:
    using Gateway = EvaluationGateway<Result>;

    PronunciationSession(AudioSession::Ptr audioSession, std::shared_ptr<Gateway> gateway, Options options = {})
        : PronunciationSessionBase(std::move(audioSession), std::move(options))
        , gateway_(std::move(gateway))
    {
    }

    // The result; none when the evaluation failed, was empty, cancelled or
    // superseded. Never throws.
    QCoro::Task<std::optional<Result>> evaluateRecording(VoiceEvaluationRequest request)
    {
        auto answer = std::make_shared<std::optional<Result>>();
        EvaluationCall call = [gateway = gateway_, request, answer]() { return ask(gateway, request, answer); };
        const bool delivered = co_await runEvaluation(std::move(request), std::move(call));
        if (!delivered)
            co_return std::nullopt;
        co_return std::move(*answer);
    }

private:
    static QCoro::Task<bool> ask(std::shared_ptr<Gateway> gateway, VoiceEvaluationRequest request,
                                 std::shared_ptr<std::optional<Result>> answer)
    {
        *answer = co_await gateway->evaluate(std::move(request));
        co_return answer->has_value();
    }

    std::shared_ptr<Gateway> gateway_;
};

} // namespace movra::vanto_audio
