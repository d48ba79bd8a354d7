/*
 * Runs audio scripts whose steps all depend on one token. The controller's begin() ends the
 * previous token, makes a new one and hands it out in an AudioTask; the task's steps check that
 * token, wait under its guard and bind their requests to it. When the token ends, the pending step
 * raises the cancellation error, which unwinds the body into runBody(), where it becomes an
 * interrupted result. Session stop listeners reach the running script through cancel().
 */
#include "vanto_audio/src/audio/audio_task.h"

#include "platform/async/async.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <stdexcept>

namespace movra::vanto_audio {

// Token and session are copied into the coroutine frame, so the wait does not depend on this
// AudioTask object staying alive.
QCoro::Task<void> AudioTask::start(AudioRequest request)
{
    auto token = token_;
    auto session = session_;
    token->check();
    co_await token->guard(session->playRequest(request.withTask(token)));
}

QCoro::Task<PlayResult> AudioTask::playResult(AudioRequest request)
{
    auto token = token_;
    auto session = session_;
    std::exception_ptr failure;
    PlayResult result = PlayResult::interrupted;
    try {
        token->check();
        result = co_await token->guard(session->playRequestAndWait(request.withTask(token)));
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation turns into interrupted, while real errors go on to the caller.
    if (failure && !isAudioTaskCancelled(failure))
        std::rethrow_exception(failure);
    co_return failure ? PlayResult::interrupted : result;
}

QCoro::Task<void> AudioTask::play(AudioRequest request)
{
    auto token = token_;
    const PlayResult result = co_await playResult(std::move(request));
    if (result == PlayResult::interrupted) {
        // A request can be interrupted while the script's token is still alive. Ending it here
        // makes the script's later steps raise too, even if the body catches this error.
        token->end(AudioTaskEnd::cancelled);
        std::rethrow_exception(audioTaskCancelled());
    }
    if (result == PlayResult::failed)
        throw std::runtime_error("Audio playback failed");
}

QCoro::Task<void> AudioTask::delay(platform::Millis duration)
{
    auto token = token_;
    token->check();
    platform::CancelToken timer;
    std::exception_ptr failure;
    try {
        co_await token->guard(platform::sleep(duration, timer));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // guard() merely drops the result of a sleep that lost, so without this the timer would
        // run on to its full duration.
        timer.cancel(); // the sleep that lost stops its timer
        std::rethrow_exception(failure);
    }
}

AudioTaskController::AudioTaskController(std::shared_ptr<AudioSession> session) : session_(session)
{
    // The listener holds a raw `this`, which is why both the destructor and dispose() remove it.
    stopListener_ = session->addStopListener([this] { cancel(); });
}

AudioTaskController::~AudioTaskController()
{
    if (auto session = session_.lock())
        session->removeStopListener(stopListener_);
}

// After disposal, or with the session gone, the task comes back with its token already ended. Its
// session may then be null, but the steps check the token before they use it.
AudioTask AudioTaskController::begin()
{
    if (current_)
        current_->end(AudioTaskEnd::replaced);
    auto token = AudioTaskToken::create();
    current_ = token;
    if (disposed_)
        token->end(AudioTaskEnd::disposed);
    auto session = session_.lock();
    if (session)
        session->trackTask(token);
    else
        token->end(AudioTaskEnd::disposed);
    return AudioTask(session, token);
}

// Not a coroutine itself: the previous task is replaced before run() returns. `body` moves into
// runBody()'s frame, which keeps a lambda's captures alive across its waits.
QCoro::Task<PlayResult> AudioTaskController::run(Body body)
{
    AudioTask task = begin();
    return runBody(std::move(task), std::move(body));
}

QCoro::Task<PlayResult> AudioTaskController::runBody(AudioTask task, Body body)
{
    auto token = task.token();
    std::exception_ptr failure;
    try {
        token->check();
        co_await body(task);
        // Catches a body that swallowed the cancellation and returned normally; it still counts as
        // interrupted.
        token->check();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        token->end(AudioTaskEnd::completed);
        co_return PlayResult::completed;
    }
    if (isAudioTaskCancelled(failure))
        co_return PlayResult::interrupted;
    // An error raised after the token ended is a consequence of the ending. For example, a
    // std::runtime_error from a cancelled script gives interrupted, and from a live one failed.
    if (!token->isEnded()) {
        token->end(AudioTaskEnd::failed);
        co_return PlayResult::failed;
    }
    co_return PlayResult::interrupted;
}

void AudioTaskController::cancel()
{
    if (current_)
        current_->end(AudioTaskEnd::cancelled);
}

void AudioTaskController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    if (auto session = session_.lock())
        session->removeStopListener(stopListener_);
    stopListener_ = 0;
    if (current_)
        current_->end(AudioTaskEnd::disposed);
}

} // namespace movra::vanto_audio
