// AudioSession's recording: the microphone through the runtime's one
// recording coordinator, its state mirrored while this session records.

#include "vanto_audio/src/audio/audio_session.h"

#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/finished_audio_work.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recording/recording_coordinator.h"

namespace movra::vanto_audio {

// The session must have a runtime, and its scope must allow playback while the app is active. A
// covered or inactive page therefore cannot take the microphone.
bool AudioSession::canRecord() const
{
    return !disposed_ && runtime_ && scope_->canPlay() && runtime_->appActive_;
}

// Decides after a wait whether the recording that `token` stands for still belongs to this
// session. canRecord() goes first because it also proves runtime_ non-null for the last test.
// Ending the token is enough to make this false, even while recordingSession_ still points here.
bool AudioSession::isRecordingCurrent(const AudioTaskToken::Ptr &token) const
{
    return canRecord() && !token->isEnded() && runtime_->recordingSession_ == this;
}

void AudioSession::publishRecordingState(VoiceRecordingState state)
{
    if (disposed_)
        return;
    recordingState_ = std::move(state);
    emit recordingStateChanged(recordingState_);
}

// Drops the claim without ending the token, publishing a state or cancelling the coordinator, so
// it suits recordings that are already over. The comparison with `this` keeps it from clearing
// another session's claim.
void AudioSession::releaseRecording()
{
    disconnect(recordingMirror_);
    if (runtime_ && runtime_->recordingSession_ == this)
        runtime_->recordingSession_ = nullptr;
    recordingToken_.reset();
}

void AudioSession::mirrorRecording(const VoiceRecordingState &state)
{
    if (disposed_ || !runtime_)
        return;
    // An idle state passes even when this session no longer holds the microphone, whereas a
    // non-idle one then belongs to someone else's recording and must not show up here.
    const bool holdsMicrophone = runtime_->recordingSession_ == this;
    if (!holdsMicrophone && state.phase != VoiceRecordingPhase::idle) {
        disconnect(recordingMirror_); // another recording has begun
        return;
    }
    publishRecordingState(state);
    // The coordinator ended the recording by itself (a recorder error): the
    // microphone is free again. The mirror stays for the error that follows.
    if (holdsMicrophone && state.phase == VoiceRecordingPhase::idle && !startingRecording_ && !stoppingRecording_) {
        runtime_->recordingSession_ = nullptr;
        recordingToken_.reset();
        // Kept in the runtime so that the next prepareRecording(), from whichever session, waits
        // for this cancel before it starts the recorder. During an own start or stop this branch
        // is skipped, because those coroutines still need the claim and the token to settle their
        // result.
        runtime_->recordingCleanup_ = runtime_->recordingCoordinator_->cancel();
    }
}

// Static with `self` by value, so the session outlives the waits. The callback given to the
// adapter holds the session weakly and answers false once it is gone or has lost the recording.
QCoro::Task<void> AudioSession::prepareRecording(Ptr self, AudioTaskToken::Ptr token)
{
    AudioRuntime::Ptr runtime = self->runtime_->shared_from_this();
    std::weak_ptr<AudioSession> weakSelf = self;
    std::function<bool()> stillCurrent = [weakSelf, token] {
        auto session = weakSelf.lock();
        return session && session->isRecordingCurrent(token);
    };
    // QCoro tasks start running when they are created, so the cleanup and the adapter's
    // preparation overlap. Awaiting them one after the other only means that both must finish.
    QCoro::Task<void> cleanup = runtime->recordingCleanup_.get();
    QCoro::Task<void> prepared = runtime->adapter_->prepareForUse(SystemAudioUse::recording, stillCurrent);
    co_await std::move(cleanup);
    co_await std::move(prepared);
}

QCoro::Task<VoiceRecordingStartResult> AudioSession::startRecording(QString filePrefix,
                                                                    VoiceRecordingOutputFormat format)
{
    if (!canRecord())
        co_return VoiceRecordingStartResult::cancelled;
    // Any holder counts, this session included: a second start during a running recording gets
    // busy and leaves the first alone.
    if (runtime_->recordingSession_)
        co_return VoiceRecordingStartResult::busy;
    auto self = shared_from_this();
    AudioRuntime::Ptr runtime = runtime_->shared_from_this();
    platform::SharedFuture<void> stopped(runtime->stopAll());
    auto token = AudioTaskToken::create();
    // Token and claim are set before the first co_await. A start arriving while this one waits
    // then sees busy, and cancelRecording() has a token to end.
    recordingToken_ = token;
    runtime->recordingSession_ = this;
    startingRecording_ = true;
    // Resets the mark on every way out, exceptions and early returns included. It is declared
    // after `self`, so it is destroyed first, while the session it refers to still exists.
    struct ClearStarting
    {
        bool &mark;
        ~ClearStarting() { mark = false; }
    } clearStarting{startingRecording_};
    publishRecordingState(VoiceRecordingState::of(VoiceRecordingPhase::starting));

    // The error is carried out of the handler because co_await is not allowed inside a catch
    // block, and the cleanup below has to wait.
    std::exception_ptr failure;
    try {
        co_await token->guard(stopped.get());
        co_await token->guard(prepareRecording(self, token));
        token->check();
        std::shared_ptr<RecordingCoordinator> coordinator = runtime->ensureRecordingCoordinator();
        // The mirror of an earlier recording may still be connected, and a second connection would
        // publish each state twice. Connecting before start() lets the states of the start itself
        // come through.
        disconnect(recordingMirror_);
        recordingMirror_ = connect(coordinator.get(), &RecordingCoordinator::valueChanged, this,
                                   [this](const VoiceRecordingState &state) { mirrorRecording(state); });
        const VoiceRecordingStartResult result = co_await token->guard(coordinator->start(filePrefix, format));
        // A refused start gives the claim back. If the recording was cancelled during the wait,
        // cancelRecording() has already done so, and a newer claim must stay untouched.
        if (result != VoiceRecordingStartResult::started && isRecordingCurrent(token))
            releaseRecording();
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isAudioTaskCancelled(failure))
        co_return VoiceRecordingStartResult::cancelled;
    if (!isRecordingCurrent(token))
        co_return VoiceRecordingStartResult::failed;
    // cancelRecording() is a plain function, so the claim is gone and idle is published before it
    // returns. The failure comes after idle and stays the visible state. If a listener reacted to
    // idle by starting again, recordingToken_ is set and the old failure is not published over the
    // new recording.
    QCoro::Task<void> cleanup = cancelRecording(false);
    if (!disposed_ && !recordingToken_)
        publishRecordingState(VoiceRecordingState::failure(failure));
    co_await std::move(cleanup);
    co_return VoiceRecordingStartResult::failed;
}

QCoro::Task<std::optional<RecordedArtifact>> AudioSession::stopRecording()
{
    // While this session's own start or stop still waits, a stop finds
    // nothing and leaves the recording to it.
    if (!runtime_ || runtime_->recordingSession_ != this || !runtime_->recordingCoordinator_ || startingRecording_
        || stoppingRecording_)
        co_return std::nullopt;
    auto self = shared_from_this();
    std::shared_ptr<RecordingCoordinator> coordinator = runtime_->recordingCoordinator_;
    // Identifies the recording being stopped. A cancel during the wait clears recordingToken_ and
    // a new start replaces it, so either way the comparison fails and the late artifact is
    // discarded instead of returned.
    const AudioTaskToken::Ptr noted = recordingToken_;
    stoppingRecording_ = true;
    std::optional<RecordedArtifact> artifact = co_await coordinator->stop();
    stoppingRecording_ = false;
    if (recordingToken_ == noted && !disposed_ && runtime_ && runtime_->recordingSession_ == this) {
        releaseRecording();
        co_return artifact;
    }
    if (artifact)
        co_await coordinator->discard(*artifact);
    co_return std::nullopt;
}

// Not a coroutine: the claim, the token and the state are settled before it returns, and only the
// release of the microphone is left to await. Without a claim it returns a finished task and
// publishes nothing.
QCoro::Task<void> AudioSession::cancelRecording(bool interrupted)
{
    if (!runtime_ || runtime_->recordingSession_ != this)
        return finishedAudioTask();
    AudioRuntime *runtime = runtime_;
    // The member is emptied first because end() resumes a waiting startRecording() synchronously.
    // That start then sees its token ended and returns cancelled.
    if (AudioTaskToken::Ptr token = std::exchange(recordingToken_, nullptr))
        token->end(AudioTaskEnd::cancelled);
    runtime->recordingSession_ = nullptr;
    disconnect(recordingMirror_);
    runtime->recordingCleanup_ =
        runtime->recordingCoordinator_ ? runtime->recordingCoordinator_->cancel() : finishedAudioFuture();
    // A copy, since the listeners called below may start or cancel another recording and so
    // replace the runtime's cleanup. The caller still waits for its own.
    const platform::SharedFuture<void> cleanup = runtime->recordingCleanup_;
    if (disposed_)
        return cleanup.get();
    publishRecordingState(VoiceRecordingState::of(VoiceRecordingPhase::idle));
    if (interrupted) {
        // Iterates over a copy so that a listener may add or remove listeners, itself included.
        const auto listeners = recordingInterruptedListeners_;
        for (const auto &[id, listener] : listeners)
            listener();
    }
    return cleanup.get();
}

// Needs just the runtime, not canRecord(), so an artifact can be discarded while the page is
// covered or the app is inactive.
QCoro::Task<void> AudioSession::discardRecording(RecordedArtifact artifact)
{
    if (!runtime_)
        co_return;
    std::shared_ptr<RecordingCoordinator> coordinator = runtime_->ensureRecordingCoordinator();
    co_await coordinator->discard(std::move(artifact));
}

QCoro::Task<void> AudioSession::prewarmRecordingSession()
{
    if (disposed_ || !runtime_)
        co_return;
    AudioRuntime::Ptr runtime = runtime_->shared_from_this();
    co_await runtime->prewarmRecordingSession();
}

AudioSession::ListenerId AudioSession::addRecordingInterruptedListener(RecordingInterruptedListener listener)
{
    if (disposed_)
        return 0;
    // Ids start at 1, so the 0 returned after disposal never names a listener, and removing it
    // does nothing.
    const ListenerId id = nextListener_++;
    recordingInterruptedListeners_.emplace(id, std::move(listener));
    return id;
}

void AudioSession::removeRecordingInterruptedListener(ListenerId id)
{
    recordingInterruptedListeners_.erase(id);
}

} // namespace movra::vanto_audio
