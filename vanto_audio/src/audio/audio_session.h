#pragma once

// One owner's handle on the audio runtime (AudioRuntime, audio_runtime.h):
// it plays requests, reports its status as snapshots, can be paused,
// resumed, sought, sped up, stopped and disposed, and records through the
// runtime's one recording coordinator. Playback is in audio_session.cpp,
// recording in audio_session_recording.cpp. UI thread only.

#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_playback_scope.h"
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/media_player.h"
#include "vanto_audio/src/recording/recorded_artifact.h"
#include "vanto_audio/src/recording/voice_recording_state.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

class AudioRuntime;
class AudioTask;
class AudioTaskController;

class AudioSession : public QObject, public std::enable_shared_from_this<AudioSession>
{
    Q_OBJECT
    Q_PROPERTY(movra::vanto_audio::AudioSessionSnapshot snapshot READ snapshot NOTIFY snapshotChanged)

public:
    using Ptr = std::shared_ptr<AudioSession>;
    using StopListener = std::function<void()>;
    using ListenerId = quint64;
    using TaskBody = std::function<QCoro::Task<void>(AudioTask)>;
    using RecordingInterruptedListener = std::function<void()>;

    ~AudioSession() override;

    AudioSessionSnapshot snapshot() const { return snapshot_; }
    platform::Millis position() const { return snapshot_.position; }
    const AudioPlaybackScope::Ptr &scope() const { return scope_; }
    bool canPlay() const;
    bool isDisposed() const { return disposed_; }

    // Completes once playback has started (or the request was interrupted);
    // throws std::runtime_error "Audio preparation failed" when it failed.
    QCoro::Task<void> playRequest(AudioRequest request);
    // The final result.
    QCoro::Task<PlayResult> playRequestAndWait(AudioRequest request);
    // Resumes the current request at the snapshot's position and speed.
    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> seek(platform::Millis position);
    // While paused the speed is kept for the next play.
    QCoro::Task<void> setSpeed(double speed);
    QCoro::Task<void> stop();

    // Called whenever playback is stopped or interrupted with notification.
    ListenerId addStopListener(StopListener listener);
    void removeStopListener(ListenerId id);

    // Task tokens this session runs (see AudioTaskController).
    void trackTask(const AudioTaskToken::Ptr &token);
    // One sequence at a time: a new one replaces the running one.
    QCoro::Task<PlayResult> runSequence(TaskBody body);

    // The microphone, through the runtime's one recording coordinator.
    // Never throws: refusals and failures come back as results.
    QCoro::Task<VoiceRecordingStartResult> startRecording(QString filePrefix, VoiceRecordingOutputFormat format);
    // The finished recording; none when this session does not record or
    // lost its recording meanwhile.
    QCoro::Task<std::optional<RecordedArtifact>> stopRecording();
    // Completes when the microphone is released. `interrupted` calls the
    // recording-interrupted listeners.
    QCoro::Task<void> cancelRecording(bool interrupted = false);
    QCoro::Task<void> discardRecording(RecordedArtifact artifact);
    QCoro::Task<void> prewarmRecordingSession();
    const VoiceRecordingState &recordingState() const { return recordingState_; }

    ListenerId addRecordingInterruptedListener(RecordingInterruptedListener listener);
    void removeRecordingInterruptedListener(ListenerId id);

    // The same controls for QML (fire and forget).
    Q_INVOKABLE void resumePlayback();
    Q_INVOKABLE void pausePlayback();
    Q_INVOKABLE void stopPlayback();
    Q_INVOKABLE void seekTo(qint64 positionMs);
    Q_INVOKABLE void changeSpeed(double speed);

signals:
    // On every replacement of the snapshot (no equality check).
    void snapshotChanged(const movra::vanto_audio::AudioSessionSnapshot &snapshot);
    // Player positions while this session is audible.
    void positionReported(qint64 positionMs);
    // Only completed, when a request played to its end.
    void processingStateReported(movra::vanto_audio::AudioProcessingState state);
    // One per failure.
    void errorReported(const QString &message);
    // On every replacement of the recording state.
    void recordingStateChanged(const movra::vanto_audio::VoiceRecordingState &state);

private:
    friend class AudioRuntime;
    struct Private
    {
    };

public:
    AudioSession(Private, AudioRuntime *runtime, AudioPlaybackScope::Ptr scope);

private:
    void bindScopes();
    void scopeChanged();
    bool isCurrent(quint64 generation) const;
    void publish(AudioSessionStatus status);
    void publishAt(AudioSessionStatus status, platform::Millis position);
    void publishSnapshot(AudioSessionSnapshot snapshot);
    void recordFailure(std::exception_ptr error);
    void interrupt(bool notify, AudioTaskEnd reason);
    void dispose();
    bool canRecord() const;
    bool isRecordingCurrent(const AudioTaskToken::Ptr &token) const;
    void publishRecordingState(VoiceRecordingState state);
    void mirrorRecording(const VoiceRecordingState &state);
    void releaseRecording();
    static QCoro::Task<void> prepareRecording(Ptr self, AudioTaskToken::Ptr token);
    static QCoro::Task<PlayResult> submit(Ptr self, AudioRequest request, bool wait);
    static QCoro::Task<PlayResult> mapFinal(Ptr self, platform::SharedFuture<PlayResult> finished,
                                            quint64 generation, AudioTaskToken::Ptr task,
                                            AudioTaskToken::ListenerId cancelRequest, std::optional<QString> cachedUrl);

    AudioRuntime *runtime_;
    AudioPlaybackScope::Ptr scope_;
    AudioPlaybackScope::ListenerId onScope_ = 0;
    AudioPlaybackScope::ListenerId onRoot_ = 0;
    AudioSessionSnapshot snapshot_;
    ListenerId nextListener_ = 1;
    std::map<ListenerId, StopListener> stopListeners_;
    std::map<AudioTaskToken *, std::weak_ptr<AudioTaskToken>> tracked_;
    std::unique_ptr<AudioTaskController> sequence_;
    AudioTaskToken::Ptr currentToken_;
    std::optional<AudioRequest> currentRequest_;
    quint64 sessionGeneration_ = 0;
    bool started_ = false;
    bool disposed_ = false;
    bool interrupting_ = false;
    qint64 seenScopeEpoch_ = 0;
    qint64 seenRootEpoch_ = 0;
    platform::SharedFuture<void> pendingStop_;
    VoiceRecordingState recordingState_;
    AudioTaskToken::Ptr recordingToken_;
    std::map<ListenerId, RecordingInterruptedListener> recordingInterruptedListeners_;
    QMetaObject::Connection recordingMirror_;
    // A start or stop of this session's own is waiting for the coordinator.
    bool startingRecording_ = false;
    bool stoppingRecording_ = false;
};

} // namespace movra::vanto_audio
