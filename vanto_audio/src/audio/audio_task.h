#pragma once

// Audio scripts as tasks: a body that receives an AudioTask and plays,
// starts and waits through it. Every step is bound to the task's token, so
// stopping the session, covering the page, starting another script or
// disposing the owner ends the whole script at its next step.

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/audio_task_token.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace movra::vanto_audio {

class AudioSession;

class AudioTask
{
public:
    AudioTask(std::shared_ptr<AudioSession> session, AudioTaskToken::Ptr token)
        : session_(std::move(session)), token_(std::move(token))
    {
    }

    const std::shared_ptr<AudioSession> &session() const { return session_; }
    const AudioTaskToken::Ptr &token() const { return token_; }
    bool isActive() const { return !token_->isEnded(); }

    // Runs the action at once and waits for its result under the token.
    template<typename Action>
    auto resolve(Action action) -> std::invoke_result_t<Action>;
    // Completes once the request (bound to this task) has started.
    QCoro::Task<void> start(AudioRequest request);
    // The request's final result; interrupted when the task ended.
    QCoro::Task<PlayResult> playResult(AudioRequest request);
    // Plays to the end. Interrupted ends the task (AudioTaskCancelled);
    // failed raises std::runtime_error "Audio playback failed".
    QCoro::Task<void> play(AudioRequest request);
    // Waits on the process clock; leaves no timer behind on any way out.
    QCoro::Task<void> delay(platform::Millis duration);

private:
    std::shared_ptr<AudioSession> session_;
    AudioTaskToken::Ptr token_;
};

template<typename Action>
auto AudioTask::resolve(Action action) -> std::invoke_result_t<Action>
{
    auto token = token_;
    token->check();
    return token->guard(action());
}

// Runs one task at a time for its owner over a session; a new one replaces
// the previous. Its cancel is a stop listener of the session.
class AudioTaskController
{
public:
    using Body = std::function<QCoro::Task<void>(AudioTask)>;

    explicit AudioTaskController(std::shared_ptr<AudioSession> session);
    ~AudioTaskController();
    AudioTaskController(const AudioTaskController &) = delete;
    AudioTaskController &operator=(const AudioTaskController &) = delete;

    AudioTask begin();
    // completed, interrupted (cancelled or ended) or failed (any other
    // error, which is dropped).
    QCoro::Task<PlayResult> run(Body body);
    void cancel();
    void dispose();

private:
    static QCoro::Task<PlayResult> runBody(AudioTask task, Body body);

    std::weak_ptr<AudioSession> session_;
    quint64 stopListener_ = 0;
    AudioTaskToken::Ptr current_;
    bool disposed_ = false;
};

} // namespace movra::vanto_audio
