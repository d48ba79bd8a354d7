/*
 * Coordinates the recording flags, one current evaluation and one current playback over an audio
 * session, and publishes changes through stateChanged. Evaluations are told apart by attempt
 * number and token, playbacks by token and generation, so that an answer arriving late can be
 * recognized and ignored. The recording calls update the state and forget or cancel earlier work;
 * runEvaluation and play are coroutines that check after their wait whether they are still
 * current. Stops from the audio session come in through onStopped. Once disposed, the object
 * changes its state no more.
 */
#include "vanto_audio/src/voice/pronunciation_session.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"
#include "vanto_audio/src/voice/voice_evaluation_error.h"

namespace movra::vanto_audio {

namespace {

platform::Millis pronunciationElapsedSince(qint64 startedMs)
{
    // Uses the monotonic clock, so a change of the wall time cannot distort it: started at 5000,
    // now 7300 gives 2300.
    return platform::Millis(platform::Clock::instance().monotonicMs() - startedMs);
}

} // namespace

PronunciationSessionBase::PronunciationSessionBase(AudioSession::Ptr audioSession, Options options)
    : audioSession_(std::move(audioSession))
    , options_(std::move(options))
{
    // The listener is held by the audio session, which may outlive this object, hence the guarded
    // pointer.
    QPointer<PronunciationSessionBase> self(this);
    stopListener_ = audioSession_->addStopListener([self] {
        if (self)
            self->onStopped();
    });
    connections_ << connect(audioSession_.get(), &AudioSession::processingStateReported, this,
                            [this](AudioProcessingState state) {
                                if (state == AudioProcessingState::completed)
                                    cancelPlayback(AudioTaskEnd::completed);
                            });
    // Without this option onPosition is not connected, so an end position given to playReference
    // does not stop the playback.
    if (options_.followPositions)
        connections_ << connect(audioSession_.get(), &AudioSession::positionReported, this,
                                &PronunciationSessionBase::onPosition);
    if (options_.followErrors)
        connections_ << connect(audioSession_.get(), &AudioSession::errorReported, this,
                                [this] { cancelPlayback(AudioTaskEnd::failed); });
}

PronunciationSessionBase::~PronunciationSessionBase()
{
    dispose();
}

void PronunciationSessionBase::replaceState(PronunciationSessionState next)
{
    if (disposed_ || next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged(state_);
}

void PronunciationSessionBase::setState(const PronunciationSessionState::Changes &changes)
{
    replaceState(state_.copyWith(changes));
}

// Makes a running evaluation stale and blocks feedback for a finished one. The token is not ended,
// so the work itself goes on and its result is discarded when it arrives.
void PronunciationSessionBase::forgetEvaluation()
{
    attempts_.invalidate();
    evaluatedAttempt_.reset();
}

void PronunciationSessionBase::endEvaluationToken(AudioTaskEnd reason)
{
    // The local copy keeps the token alive while it ends. The member stays set, because the
    // listener added in runEvaluation acts only while evaluationToken_ is still its token.
    if (auto token = evaluationToken_)
        token->end(reason);
}

bool PronunciationSessionBase::isCurrentAttempt(int attempt) const
{
    return !disposed_ && attempts_.value() == attempt;
}

void PronunciationSessionBase::recordingStarted()
{
    if (disposed_)
        return;
    forgetEvaluation();
    endEvaluationToken(AudioTaskEnd::cancelled);
    cancelPlayback();
    setState({.recording = true, .validRecording = true, .evaluating = false,
              .playback = PronunciationPlayback::none});
}

void PronunciationSessionBase::recordingStopped(bool valid, bool awaitingEvaluation)
{
    if (disposed_)
        return;
    if (!valid)
        forgetEvaluation();
    // An invalid recording never waits for a score: valid = false with awaitingEvaluation = true
    // gives evaluating = false.
    setState({.recording = false, .validRecording = valid, .evaluating = valid && awaitingEvaluation});
}

void PronunciationSessionBase::recordingFailed()
{
    if (disposed_)
        return;
    forgetEvaluation();
    setState({.recording = false, .validRecording = false, .evaluating = false});
}

void PronunciationSessionBase::invalidateEvaluation()
{
    forgetEvaluation();
}

void PronunciationSessionBase::reset()
{
    if (disposed_)
        return;
    forgetEvaluation();
    endEvaluationToken(AudioTaskEnd::cancelled);
    cancelPlayback();
    replaceState(PronunciationSessionState{});
}

void PronunciationSessionBase::dispose()
{
    if (disposed_)
        return;
    // Set first, so that whatever the ending tokens trigger finds the object disposed and changes
    // no state.
    disposed_ = true;
    forgetEvaluation();
    ++playbackGeneration_;
    // Taken out of the member before ending, so the token's listener no longer matches and does
    // nothing.
    if (auto token = std::exchange(evaluationToken_, nullptr))
        token->end(AudioTaskEnd::disposed);
    if (auto token = std::exchange(playbackToken_, nullptr))
        token->end(AudioTaskEnd::disposed);
    // The audio session is shared and may live on, so it must not keep calling this object.
    audioSession_->removeStopListener(stopListener_);
    for (const auto &connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    disconnect(this, &PronunciationSessionBase::stateChanged, nullptr, nullptr);
}

void PronunciationSessionBase::onStopped()
{
    if (disposed_)
        return;
    endEvaluationToken(AudioTaskEnd::cancelled);
    attempts_.invalidate();
    setState({.evaluating = false});
    cancelPlayback();
}

void PronunciationSessionBase::onPosition(qint64 positionMs)
{
    // Only standard playback has an end: with an end of 1500 ms, a position of 1499 plays on and
    // 1500 stops.
    if (state_.playback == PronunciationPlayback::standard && endPosition_ && positionMs >= endPosition_->count())
        cancelPlayback(AudioTaskEnd::cancelled);
}

void PronunciationSessionBase::cancelPlayback(AudioTaskEnd reason)
{
    // Emptying the member first keeps the token's own listener from resetting a second time; the
    // reset below also runs when there was no token.
    if (auto token = std::exchange(playbackToken_, nullptr))
        token->end(reason);
    resetPlayback();
}

void PronunciationSessionBase::resetPlayback()
{
    if (disposed_)
        return;
    ++playbackGeneration_;
    endPosition_.reset();
    if (state_.playback != PronunciationPlayback::none)
        setState({.playback = PronunciationPlayback::none});
}

// Logs in either case; only a current failure reaches the state and the callback. The state is set
// first, so the callback sees evaluating already false.
void PronunciationSessionBase::reportFailure(const std::exception_ptr &error, bool current)
{
    AudioLog::error(QStringLiteral("Voice evaluation failed: ") + describeVoiceEvaluationError(error), error);
    if (!current)
        return;
    setState({.evaluating = false});
    if (options_.onEvaluationError)
        options_.onEvaluationError(error);
}

QCoro::Task<bool> PronunciationSessionBase::runEvaluation(VoiceEvaluationRequest request, EvaluationCall call)
{
    if (disposed_)
        co_return false;
    endEvaluationToken(AudioTaskEnd::cancelled);
    const int attempt = attempts_.take();
    auto token = AudioTaskToken::create();
    evaluationToken_ = token;
    QPointer<PronunciationSessionBase> self(this);
    // A raw pointer is enough for the comparison; capturing the shared one would make the token's
    // listener hold the token itself.
    AudioTaskToken *raw = token.get();
    token->addEndListener([self, raw](AudioTaskEnd reason) {
        if (!self || reason == AudioTaskEnd::completed || self->evaluationToken_.get() != raw)
            return;
        self->attempts_.invalidate();
        self->setState({.evaluating = false});
    });
    // The evaluation is not one of the session's tracked tasks, so that a
    // play of this session leaves it pending; outside stops, the scope and
    // other sessions reach it through the stop listener. Claiming the
    // session still makes it the audible one, which silences another, and
    // refuses at once when it may not play.
    auto claim = AudioTaskToken::create();
    audioSession_->trackTask(claim);
    if (claim->isEnded())
        token->end(AudioTaskEnd::inactive);
    else
        claim->end(AudioTaskEnd::completed);
    // A refused claim leaves here before the started event, so telemetry shows nothing of it.
    if (token->isEnded())
        co_return false;

    const qint64 started = platform::Clock::instance().monotonicMs();
    // From here on each return follows one outcome event: succeeded, failed or discarded.
    VoiceTelemetry::instance().recordEvaluationStarted(request);
    setState({.recording = false, .evaluating = true, .recordedPath = request.artifactPath});

    bool hasResult = false;
    std::exception_ptr failure;
    try {
        // This object may be destroyed during the wait. Everything below therefore uses self and
        // the coroutine's own copies, such as request and started.
        hasResult = co_await token->guard(call());
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation is sorted out first and never reaches reportFailure, so it is neither logged as
    // an error nor passed to onEvaluationError.
    if (failure && isAudioTaskCancelled(failure)) {
        VoiceTelemetry::instance().recordEvaluationDiscarded(request, pronunciationElapsedSince(started),
                                                             QStringLiteral("cancelled"));
        co_return false;
    }
    if (failure) {
        VoiceTelemetry::instance().recordEvaluationFailed(request, pronunciationElapsedSince(started), failure);
        if (self)
            self->reportFailure(failure, self->isCurrentAttempt(attempt));
        else
            AudioLog::error(QStringLiteral("Voice evaluation failed: ") + describeVoiceEvaluationError(failure),
                            failure);
        co_return false;
    }
    // Covers destruction, disposal and a newer or invalidated attempt; the state is not touched,
    // since it may already describe other work.
    if (!self || !self->isCurrentAttempt(attempt)) {
        VoiceTelemetry::instance().recordEvaluationDiscarded(request, pronunciationElapsedSince(started),
                                                             QStringLiteral("stale_result"));
        co_return false;
    }
    // Noted before the empty check, so an attempt without a result also counts as evaluated. The
    // token is not ended here, as playFeedbackForCurrentEvaluation needs it open.
    self->evaluatedAttempt_ = attempt;
    if (!hasResult) {
        const auto empty = std::make_exception_ptr(
            VoiceEvaluationStateError("Voice evaluation returned empty result"));
        VoiceTelemetry::instance().recordEvaluationFailed(request, pronunciationElapsedSince(started), empty,
                                                          QStringLiteral("parse"), QStringLiteral("empty_result"));
        self->setState({.evaluating = false});
        if (self->options_.onEvaluationError)
            self->options_.onEvaluationError(empty);
        co_return false;
    }
    VoiceTelemetry::instance().recordEvaluationSucceeded(request, pronunciationElapsedSince(started));
    self->setState({.evaluating = false});
    co_return true;
}

QCoro::Task<void> PronunciationSessionBase::play(AudioRequest request, PronunciationPlayback kind,
                                                 std::optional<platform::Millis> endPosition)
{
    if (disposed_ || state_.recording || (request.task && request.task->isEnded()))
        co_return;
    cancelPlayback(AudioTaskEnd::replaced);
    auto token = AudioTaskToken::create(request.task);
    playbackToken_ = token;
    QPointer<PronunciationSessionBase> self(this);
    AudioTaskToken *raw = token.get();
    // Whatever the reason for the end, the playback state returns to none; a token already
    // replaced is ignored.
    token->addEndListener([self, raw](AudioTaskEnd) {
        if (!self || self->playbackToken_.get() != raw)
            return;
        self->playbackToken_.reset();
        self->resetPlayback();
    });
    audioSession_->trackTask(token);
    if (token->isEnded())
        co_return;
    // If this call gets 5, the next play's cancelPlayback makes it 6 and that play takes 7, so a
    // late error of this one is ignored.
    const quint64 generation = ++playbackGeneration_;
    endPosition_ = kind == PronunciationPlayback::standard ? endPosition : std::nullopt;
    setState({.playback = kind});
    // Keeps the audio session alive through the wait even if this object goes.
    const AudioSession::Ptr session = audioSession_;
    try {
        co_await session->playRequest(request.withTask(token));
    } catch (...) {
        if (self && !self->disposed_ && self->playbackGeneration_ == generation)
            self->cancelPlayback(AudioTaskEnd::failed);
    }
}

QCoro::Task<void> PronunciationSessionBase::playReference(AudioRequest request,
                                                          std::optional<platform::Millis> endPosition)
{
    return play(std::move(request), PronunciationPlayback::standard, endPosition);
}

QCoro::Task<void> PronunciationSessionBase::playAs(AudioRequest request)
{
    return play(std::move(request), PronunciationPlayback::word, std::nullopt);
}

QCoro::Task<void> PronunciationSessionBase::playRecording(QString path)
{
    // This function is no coroutine itself, so it must hand back a finished task; playback already
    // running goes on.
    if (path.isEmpty())
        return []() -> QCoro::Task<void> { co_return; }();
    AudioRequest request{FileAudioSource{std::move(path)}, AudioPurpose::recording, 1.0, false};
    return play(std::move(request), PronunciationPlayback::recording, std::nullopt);
}

QCoro::Task<void> PronunciationSessionBase::playFeedback(AudioRequest request)
{
    return play(std::move(request), PronunciationPlayback::feedback, std::nullopt);
}

QCoro::Task<bool> PronunciationSessionBase::playFeedbackForCurrentEvaluation(AudioRequest request)
{
    const AudioTaskToken::Ptr evaluation = evaluationToken_;
    if (disposed_ || !evaluatedAttempt_ || !isCurrentAttempt(*evaluatedAttempt_) || !evaluation
        || evaluation->isEnded())
        co_return false;
    const int attempt = *evaluatedAttempt_;
    QPointer<PronunciationSessionBase> self(this);
    co_await play(request.withTask(evaluation), PronunciationPlayback::feedback, std::nullopt);
    // Checked again because a new attempt, a stop or disposal may have come during the wait. True
    // does not say that the audio played, as play swallows playback errors.
    co_return self && self->isCurrentAttempt(attempt) && !evaluation->isEnded();
}

} // namespace movra::vanto_audio

#include "moc_pronunciation_session.cpp"
