/*
 * Turns a page's calls into requests on a shared audio session, and the session's reports back
 * into a playing flag and a speed. A play raises generation_, publishes playing at once and leaves
 * the request to a coroutine; the end position, completion, an error or an outside stop then lead
 * to finishPlayback. A delayed action runs beside this under a counter of its own,
 * actionGeneration_, which tells a resumed coroutine whether it is still the current one. Once
 * disposed_ is set, no state is published.
 */
#include "features/sentence/exercise/sentence_exercise_playback_session.h"

#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>

#include <algorithm>

namespace movra::features::sentence::exercise {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;

SentenceExercisePlaybackSession::SentenceExercisePlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                                 QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    QPointer<SentenceExercisePlaybackSession> self(this);
    // This listener is not a Qt connection, so the end of this object does not remove it by
    // itself. The QPointer covers a late call, and dispose removes the listener by its id.
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onExternallyStopped();
    });
    auto *audio = session_.get();
    // The connections are kept so that dispose can cut them while this object still exists.
    connections_ << connect(audio, &vanto_audio::AudioSession::positionReported, this,
                            &SentenceExercisePlaybackSession::onPosition);
    connections_ << connect(audio, &vanto_audio::AudioSession::processingStateReported, this,
                            [this](vanto_audio::AudioProcessingState state) {
                                if (state == vanto_audio::AudioProcessingState::completed)
                                    finishPlayback();
                            });
    connections_ << connect(audio, &vanto_audio::AudioSession::errorReported, this, [this] { finishPlayback(); });
}

SentenceExercisePlaybackSession::~SentenceExercisePlaybackSession()
{
    dispose();
}

void SentenceExercisePlaybackSession::publish(bool playing, double speed)
{
    if (disposed_)
        return;
    playing_ = playing;
    speed_ = speed;
    emit stateChanged();
}

void SentenceExercisePlaybackSession::play(const QString &url, std::optional<platform::Millis> initialPosition,
                                           std::optional<platform::Millis> endPosition)
{
    cancelPendingAction();
    // An address of blanks counts as empty too. The pending action has already been dropped at
    // this point.
    if (disposed_ || url.trimmed().isEmpty()) {
        stop();
        return;
    }
    const quint64 generation = ++generation_;
    endPosition_ = endPosition;
    // Published before the request is made, so the page shows playing while the sound is still
    // being fetched. A failure takes it back through finishPlayback.
    publish(true, speed_);
    submit(url.trimmed(), initialPosition, generation);
}

QCoro::Task<void> SentenceExercisePlaybackSession::submit(QString url, std::optional<platform::Millis> initialPosition,
                                                          quint64 generation)
{
    // This object may be gone when the request ends, so the coroutine keeps the session by its own
    // shared pointer and looks at itself only through the QPointer.
    QPointer<SentenceExercisePlaybackSession> self(this);
    auto session = session_;
    AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = AudioPurpose::sentence;
    request.speed = speed_;
    request.loop = false;
    request.initialPosition = initialPosition;
    try {
        co_await session->playRequest(std::move(request));
    } catch (...) {
        // A late failure of an older play changes nothing.
        if (self && !self->disposed_ && self->generation_ == generation)
            self->finishPlayback();
    }
}

void SentenceExercisePlaybackSession::stop()
{
    cancelPendingAction();
    ++generation_;
    // State is published before the session is stopped. Should the stop listener run for this
    // stop, playing_ is already false and no second signal goes out.
    finishPlayback();
    if (!disposed_)
        session_->stopPlayback();
}

void SentenceExercisePlaybackSession::undo(const QString &url, std::optional<platform::Millis> initialPosition,
                                           std::optional<platform::Millis> endPosition,
                                           platform::Millis minimumPosition)
{
    if (disposed_)
        return;
    if (!playing_) {
        play(url, initialPosition, endPosition);
        return;
    }
    // At 5000 ms with a minimum of 4000 the step gives 3000, so the seek goes to 4000; at 1500 ms
    // with a minimum of 0 it goes to 0.
    const platform::Millis target = std::max(session_->position() - kUndoStep, minimumPosition);
    session_->seekTo(target.count());
}

void SentenceExercisePlaybackSession::changeSpeed(double speed)
{
    if (disposed_)
        return;
    // Read first, because publish emits stateChanged and a directly connected slot could change
    // playing_.
    const bool wasPlaying = playing_;
    publish(playing_, speed);
    if (wasPlaying)
        session_->changeSpeed(speed);
}

void SentenceExercisePlaybackSession::scheduleAction(platform::Millis delay, std::function<void()> callback)
{
    cancelPendingAction();
    if (disposed_)
        return;
    runAction(delay, std::move(callback));
}

QCoro::Task<void> SentenceExercisePlaybackSession::runAction(platform::Millis delay, std::function<void()> callback)
{
    QPointer<SentenceExercisePlaybackSession> self(this);
    const quint64 generation = ++actionGeneration_;
    pendingAction_ = true;
    bool due = false;
    // due is written by reference; it lives in this coroutine's frame, which waits here until the
    // task has ended.
    co_await tasks_->run([&due, delay](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        co_await task.delay(delay);
        due = task.isActive();
    });
    // A different number means a cancel or a newer schedule came in between. pendingAction_ then
    // belongs to that later call and must not be cleared here.
    if (!self || self->disposed_ || self->actionGeneration_ != generation)
        co_return;
    // Cleared before the callback, so an action that schedules the next one keeps its own flag.
    // Nothing of this object is touched after the callback, which may destroy it.
    self->pendingAction_ = false;
    if (due && callback)
        callback();
}

void SentenceExercisePlaybackSession::cancelPendingAction()
{
    ++actionGeneration_;
    pendingAction_ = false;
    if (tasks_)
        tasks_->cancel();
}

void SentenceExercisePlaybackSession::playFeedback(const QString &asset)
{
    if (disposed_)
        return;
    // Ends the sentence for the page before the clip starts, so the clip never counts as playing.
    // Raising generation_ then keeps a late failure of the sentence from acting.
    finishPlayback();
    ++generation_;
    AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{asset};
    request.purpose = AudioPurpose::feedback;
    // Clips ignore the speed chosen for sentences.
    request.speed = 1.0;
    request.loop = false;
    auto session = session_;
    // The session and request are parameters, not captures: parameters are moved into the
    // coroutine's frame, while captures would die with this temporary lambda at its first
    // suspension.
    [](std::shared_ptr<vanto_audio::AudioSession> session, AudioRequest request) -> QCoro::Task<void> {
        try {
            co_await session->playRequest(std::move(request));
        } catch (...) {
            // A feedback clip that fails is left out.
        }
    }(std::move(session), std::move(request));
}

void SentenceExercisePlaybackSession::finishPlayback()
{
    endPosition_.reset();
    // Several endings can arrive for one play; only the first finds playing_ true and emits.
    if (!disposed_ && playing_)
        publish(false, speed_);
}

void SentenceExercisePlaybackSession::onExternallyStopped()
{
    if (disposed_)
        return;
    // The sound has already been stopped elsewhere, so this only brings the local state into line
    // and does not call stopPlayback.
    cancelPendingAction();
    ++generation_;
    finishPlayback();
}

void SentenceExercisePlaybackSession::onPosition(qint64 positionMs)
{
    if (disposed_ || !playing_ || !endPosition_)
        return;
    // With an end of 4200 ms, a report of 4180 plays on and one of 4230 stops. The stop also
    // clears the end, so further reports are passed over.
    if (positionMs >= endPosition_->count())
        stop();
}

void SentenceExercisePlaybackSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so whatever the steps below set off returns early. The listener and connections
    // go before the final stopPlayback, which therefore is not reported back here.
    disposed_ = true;
    if (tasks_)
        tasks_->dispose();
    ++actionGeneration_;
    pendingAction_ = false;
    session_->removeStopListener(stopListener_);
    for (const auto &connection : connections_)
        disconnect(connection);
    connections_.clear();
    session_->stopPlayback();
}

} // namespace movra::features::sentence::exercise
