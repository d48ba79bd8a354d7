/*
 * Plays one chat sentence at a time and publishes which one is playing. play() clears the state,
 * starts stopping the audio session and runs playBody() as a task; that waits for the stop, finds
 * an address, marks the sentence as playing and plays it, while finish() handles a failed result.
 * A stop of the session arrives through onStopped(), which cancels the task. Coroutines reach the
 * object through a QPointer, since it may be destroyed while they are suspended.
 */
#include "shared/chat_audio/chat_sentence_playback_session.h"

#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>

#include <stdexcept>

namespace movra::shared {

using vanto_audio::PlayResult;

// Shared by playBody(), the resolver lambda and finish(), so the arguments of play() live as long
// as any of them needs them.
struct ChatSentencePlaybackSession::PlayCall
{
    QPointer<ChatSentencePlaybackSession> owner;
    platform::SharedFuture<void> stopping;
    AddressResolved onResolved;
    AddressResolver resolver;
    int index = -1;
    QString content;
    std::optional<QString> cachedUrl;
    std::function<void()> onError;
};

ChatSentencePlaybackSession::ChatSentencePlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                         QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    // The listener may be called when the object is already gone, hence the guarded pointer
    // instead of a plain this.
    QPointer<ChatSentencePlaybackSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onStopped();
    });
}

ChatSentencePlaybackSession::~ChatSentencePlaybackSession() { dispose(); }

QCoro::Task<PlayResult> ChatSentencePlaybackSession::play(AddressResolved onResolved, AddressResolver resolver,
                                                          int index, QString content,
                                                          std::optional<QString> cachedUrl,
                                                          std::function<void()> onError)
{
    resetState();
    auto call = std::make_shared<PlayCall>();
    call->owner = this;
    if (!disposed_)
        call->stopping = platform::SharedFuture<void>(session_->stop());
    // Tested after the stop was started: playing an empty text still silences the previous
    // sentence.
    if (content.isEmpty() || disposed_)
        co_return PlayResult::interrupted;
    call->onResolved = std::move(onResolved);
    call->resolver = std::move(resolver);
    call->index = index;
    call->content = std::move(content);
    call->cachedUrl = std::move(cachedUrl);
    call->onError = std::move(onError);
    auto running = tasks_->run([call](vanto_audio::AudioTask task) { return playBody(std::move(task), call); });
    co_return co_await finish(std::move(running), call);
}

QCoro::Task<PlayResult> ChatSentencePlaybackSession::finish(QCoro::Task<PlayResult> running,
                                                            std::shared_ptr<PlayCall> call)
{
    const PlayResult result = co_await std::move(running);
    // Interrupted plays pass through quietly; only a failure calls onError, and only while the
    // owner exists and is not disposed. The state is cleared first, so the callback already sees
    // nothing playing.
    if (result == PlayResult::failed && call->owner && !call->owner->disposed_) {
        call->owner->resetState();
        if (call->onError)
            call->onError();
    }
    co_return result;
}

QCoro::Task<void> ChatSentencePlaybackSession::playBody(vanto_audio::AudioTask task, std::shared_ptr<PlayCall> call)
{
    const auto token = task.token();
    co_await token->guard(call->stopping.get());

    QString address = call->cachedUrl.value_or(QString());
    // An empty cached address counts as none and leads to the resolver.
    if (address.isEmpty()) {
        if (!call->resolver)
            throw std::runtime_error("Empty speech audio");
        // Named first: a capturing lambda written inside co_await is destroyed twice (GCC 12).
        auto fetch = [call] { return call->resolver(call->content); };
        address = co_await task.resolve(std::move(fetch));
        if (address.isEmpty())
            throw std::runtime_error("Empty speech audio");
        // Called for a newly fetched address only, so the caller can keep it and pass it as
        // cachedUrl next time.
        if (call->onResolved)
            call->onResolved(call->index, address);
    }
    token->check();
    // Ends the task as cancelled when the owner vanished during the waits above.
    if (!call->owner)
        std::rethrow_exception(vanto_audio::audioTaskCancelled());

    // Set only once an address is known; while it is being fetched, observers see no sentence
    // playing.
    call->owner->setState({call->index, true});
    vanto_audio::AudioRequest request;
    // The prefix also matches https; any other address is taken as a local file path.
    if (address.startsWith(QLatin1String("http")))
        request.source = vanto_audio::UrlAudioSource{address};
    else
        request.source = vanto_audio::FileAudioSource{address};
    request.purpose = vanto_audio::AudioPurpose::sentence;
    request.speed = 1.0;
    request.loop = false;
    co_await task.play(std::move(request));
    // The owner is tested again because it may have been destroyed during playback.
    if (call->owner)
        call->owner->resetState();
}

// Cancels the task before stopping the sound, so a sentence still waiting for its address is given
// up too.
void ChatSentencePlaybackSession::stop()
{
    tasks_->cancel();
    resetState();
    if (!disposed_)
        session_->stopPlayback();
}

void ChatSentencePlaybackSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so setState() ignores whatever the teardown triggers and no signal is emitted.
    disposed_ = true;
    tasks_->dispose();
    // Removed before the final stopPlayback(), so that stop does not come back through
    // onStopped().
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    session_->stopPlayback();
}

// Reacts to a stop of the session, so it does not ask the session to stop again.
void ChatSentencePlaybackSession::onStopped()
{
    tasks_->cancel();
    resetState();
}

void ChatSentencePlaybackSession::setState(ChatSentencePlaybackState state)
{
    // Equal states are dropped, so repeated resets emit stateChanged at most once.
    if (disposed_ || state == state_)
        return;
    state_ = state;
    emit stateChanged();
}

void ChatSentencePlaybackSession::resetState() { setState({}); }

} // namespace movra::shared

#include "moc_chat_sentence_playback_session.cpp"
