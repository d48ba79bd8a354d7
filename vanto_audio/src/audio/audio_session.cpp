// AudioSession's playback: requests, the controls, stop listeners, tracked
// tasks and sequences, scope changes and disposal.

#include "vanto_audio/src/audio/audio_session.h"

#include "platform/async/async.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/audio/finished_audio_work.h"
#include "vanto_audio/src/log/audio_log.h"

#include <stdexcept>

namespace movra::vanto_audio {

// pendingStop_ starts as a finished future, so stop() can wait on it even if nothing was ever
// played.
AudioSession::AudioSession(Private, AudioRuntime *runtime, AudioPlaybackScope::Ptr scope)
    : runtime_(runtime), scope_(std::move(scope)), pendingStop_(finishedAudioFuture())
{
}

AudioSession::~AudioSession()
{
    // Does something only for a session that was never disposed, since dispose() sets both ids to
    // 0.
    if (scope_ && onScope_ != 0)
        scope_->removeListener(onScope_);
    if (runtime_ && onRoot_ != 0)
        runtime_->rootScope_->removeListener(onRoot_);
}

void AudioSession::bindScopes()
{
    // The scopes hold only a weak pointer, so a registered listener does not keep the session
    // alive.
    std::weak_ptr<AudioSession> weak = weak_from_this();
    auto changed = [weak] {
        if (auto self = weak.lock())
            self->scopeChanged();
    };
    seenScopeEpoch_ = scope_->epoch();
    seenRootEpoch_ = runtime_->rootScope_->epoch();
    onScope_ = scope_->addListener(changed);
    // With the root scope as its own scope one listener is enough; a second would run
    // scopeChanged() twice for each change.
    if (scope_ != runtime_->rootScope_)
        onRoot_ = runtime_->rootScope_->addListener(changed);
}

void AudioSession::scopeChanged()
{
    if (disposed_)
        return;
    const qint64 scopeEpoch = scope_->epoch();
    const qint64 rootEpoch = runtime_->rootScope_->epoch();
    // A moved epoch interrupts even if playing is allowed again by now. With seenScopeEpoch_ 3 and
    // epoch() 4, the sound stops although canPlay() returns true.
    const bool changed = scopeEpoch != seenScopeEpoch_ || rootEpoch != seenRootEpoch_;
    // Stored before interrupting, so a listener that leads back here does not see the same change
    // again.
    seenScopeEpoch_ = scopeEpoch;
    seenRootEpoch_ = rootEpoch;
    if (!canPlay() || changed)
        interrupt(true, AudioTaskEnd::inactive);
    if (!canRecord() || changed)
        platform::runAndReport(cancelRecording(true));
}

bool AudioSession::canPlay() const
{
    // disposed_ and runtime_ come first because the later tests dereference the runtime. A
    // recording on any session blocks playback on all of them, including the one that records.
    return !disposed_ && runtime_ && scope_->canPlay() && runtime_->rootScope_->canPlay()
           && !runtime_->recordingSession_;
}

bool AudioSession::isCurrent(quint64 generation) const
{
    // Asked again after waits in submit(), since another request may have taken over meanwhile.
    // Generations are counted across the runtime: if this session's request 7 is followed by its
    // request 8, isCurrent(7) is false from then on.
    return canPlay() && runtime_->activeSession_ == this && sessionGeneration_ == generation && currentToken_
           && !currentToken_->isEnded();
}

void AudioSession::publishSnapshot(AudioSessionSnapshot snapshot)
{
    if (disposed_)
        return;
    snapshot_ = std::move(snapshot);
    emit snapshotChanged(snapshot_);
}

void AudioSession::publishAt(AudioSessionStatus status, platform::Millis position)
{
    // Starts from an empty snapshot, so an earlier error disappears while the known duration is
    // carried over.
    AudioSessionSnapshot next;
    next.status = status;
    next.position = position;
    next.duration = snapshot_.duration;
    next.tag = currentRequest_ ? currentRequest_->tag : QVariant();
    publishSnapshot(std::move(next));
}

void AudioSession::publish(AudioSessionStatus status)
{
    publishAt(status, snapshot_.position);
}

void AudioSession::recordFailure(std::exception_ptr error)
{
    AudioSessionSnapshot next;
    next.status = AudioSessionStatus::failed;
    next.position = snapshot_.position;
    next.duration = snapshot_.duration;
    next.error = error;
    next.tag = currentRequest_ ? currentRequest_->tag : QVariant();
    publishSnapshot(std::move(next));
    // Tested again because a handler of snapshotChanged may have disposed the session. The
    // snapshot goes out first, so whoever receives errorReported already finds the failed status.
    if (!disposed_)
        emit errorReported(describeError(error));
}

void AudioSession::interrupt(bool notify, AudioTaskEnd reason)
{
    // Ending tokens runs listeners that can call interrupt() again, as a failed tracked task does;
    // the mark stops that recursion.
    if (disposed_ || interrupting_)
        return;
    // A listener may drop the last outside reference. keep is declared before clearMark and
    // therefore destroyed after it, so the mark is cleared while the session still exists.
    auto keep = shared_from_this();
    interrupting_ = true;
    struct ClearMark
    {
        bool &mark;
        ~ClearMark() { mark = false; }
    } clearMark{interrupting_};
    started_ = false;
    if (currentToken_)
        currentToken_->end(reason);
    // Collected first, because each tracked token erases itself from tracked_ when it ends, which
    // would disturb the loop.
    std::vector<AudioTaskToken::Ptr> tokens;
    for (auto &[raw, weak] : tracked_) {
        if (auto token = weak.lock())
            tokens.push_back(std::move(token));
    }
    for (const auto &token : tokens)
        token->end(reason);
    // A session that is not active leaves the player alone, since the sound belongs to another
    // one. The new pendingStop_ is what stop(), pause() and the next request wait for.
    if (runtime_->activeSession_ == this) {
        runtime_->activeSession_ = nullptr;
        pendingStop_ = runtime_->stopPlayerShared();
    }
    publish(AudioSessionStatus::stopped);
    if (notify) {
        // Copied so that a listener may add or remove listeners while they run.
        const auto listeners = stopListeners_;
        for (const auto &[id, listener] : listeners)
            listener();
    }
}

QCoro::Task<void> AudioSession::playRequest(AudioRequest request)
{
    // Returns once the sound has started, not when it ends. An interrupted request returns
    // normally; only a failed one throws.
    const PlayResult result = co_await submit(shared_from_this(), std::move(request), false);
    if (result == PlayResult::failed)
        throw std::runtime_error("Audio preparation failed");
}

QCoro::Task<PlayResult> AudioSession::playRequestAndWait(AudioRequest request)
{
    // The submit() coroutine holds the shared pointer in its frame, so the session lives until the
    // result is there.
    return submit(shared_from_this(), std::move(request), true);
}

QCoro::Task<PlayResult> AudioSession::submit(Ptr self, AudioRequest request, bool wait)
{
    // 1, 2: refusals (also of a session whose runtime is gone) and ended tasks
    if (!self->canPlay()) {
        // The refusal also ends whatever the session still had running. After disposal,
        // interrupt() returns at once.
        self->interrupt(true, AudioTaskEnd::inactive);
        co_return PlayResult::interrupted;
    }
    // Keeps the runtime alive across every wait below.
    AudioRuntime::Ptr runtime = self->runtime_->shared_from_this();
    // Checked before anything is touched, so a request of an ended task does not disturb the
    // current sound.
    if (request.task && request.task->isEnded())
        co_return PlayResult::interrupted;
    // 3: tokens of this session that the request does not belong to
    {
        // A request made inside a tracked task must not end that task. If tracked token S contains
        // request.task, S survives; a request without a task ends every tracked token. Gathering
        // comes first because ending a token changes tracked_.
        std::vector<AudioTaskToken::Ptr> others;
        for (auto &[raw, weak] : self->tracked_) {
            auto token = weak.lock();
            if (token && !(request.task && request.task->isWithin(token)))
                others.push_back(std::move(token));
        }
        for (const auto &token : others)
            token->end(AudioTaskEnd::replaced);
        // sessionGeneration_ is still the old one here, so the old token's listener accepts the
        // end, stops the player and publishes stopped before the new request publishes loading.
        if (self->currentToken_)
            self->currentToken_->end(AudioTaskEnd::replaced);
    }
    // 4
    auto token = AudioTaskToken::create();
    self->currentToken_ = token;
    const quint64 generation = ++runtime->generation_;
    self->sessionGeneration_ = generation;
    self->started_ = false;
    // 5
    if (runtime->activeSession_ && runtime->activeSession_ != self.get())
        runtime->activeSession_->interrupt(true, AudioTaskEnd::replaced);
    // Set after the other session's interrupt(), which must still find itself active to stop the
    // player, and which then clears this pointer.
    runtime->activeSession_ = self.get();
    // 6
    self->pendingStop_ = runtime->needsPlayerReset_ ? finishedAudioFuture() : runtime->stopPlayerShared();
    // 7
    self->currentRequest_ = request;
    // currentRequest_ is set first because the snapshot takes its tag from there. A request
    // resumed at 12000 ms shows 12000 while loading instead of jumping to 0.
    self->publishAt(AudioSessionStatus::loading, request.initialPosition.value_or(platform::Millis(0)));
    // 8
    AudioTaskToken::ListenerId cancelRequest = 0;
    if (request.task) {
        std::weak_ptr<AudioTaskToken> weakToken = token;
        // Passes the end of the caller's task on to this request's token. A completed task is left
        // out, so a sound it started may play on.
        cancelRequest = request.task->addEndListener([weakToken](AudioTaskEnd reason) {
            if (reason == AudioTaskEnd::completed)
                return;
            if (auto own = weakToken.lock())
                own->end(reason);
        });
    }
    {
        std::weak_ptr<AudioSession> weakSelf = self;
        // Handles an end that comes from outside, such as the caller's task. Inside interrupt() or
        // after disposal the stop is dealt with there. The generation test keeps the token of an
        // older request from stopping a newer sound.
        token->addEndListener([weakSelf, generation](AudioTaskEnd reason) {
            auto session = weakSelf.lock();
            if (!session || reason == AudioTaskEnd::completed || session->interrupting_ || session->disposed_)
                return;
            if (generation != session->sessionGeneration_ || session->runtime_->activeSession_ != session.get())
                return;
            session->started_ = false;
            session->pendingStop_ = session->runtime_->stopPlayerShared();
            session->publish(AudioSessionStatus::stopped);
        });
    }
    auto current = [&] { return self->isCurrent(generation); };

    PlayResult result = PlayResult::interrupted;
    std::exception_ptr failure;
    try {
        // 9: the player, the previous stop, recording clean-up, the system session
        if (runtime->needsPlayerReset_)
            co_await token->guard(runtime->replacePlayer());
        co_await token->guard(self->pendingStop_.get());
        co_await token->guard(runtime->recordingCleanup_.get());
        // Looked at only now, because a stop that failed during the waits above may have begun a
        // replacement.
        if (runtime->pendingReplacement_)
            co_await token->guard(runtime->pendingReplacement_->get());
        std::weak_ptr<AudioSession> weakSelf = self;
        // Holds the session weakly, so the adapter can ask whether the request still counts
        // without keeping the session alive.
        auto stillCurrent = [weakSelf, generation] {
            auto session = weakSelf.lock();
            return session && session->isCurrent(generation);
        };
        co_await token->guard(runtime->adapter_->prepareForUse(SystemAudioUse::playback, stillCurrent));

        // 10: caching, after the media address rule
        AudioSource source = request.source;
        // Stays empty unless a cached file is played; mapFinal() evicts that entry if playback
        // fails.
        std::optional<QString> cachedUrl;
        bool proceed = true;
        // File and asset sources skip both the address rule and the cache. A refused address
        // throws and ends as a failure of this request.
        if (const auto *url = std::get_if<UrlAudioSource>(&request.source)) {
            const std::optional<QString> address = runtime->mediaAddressOf(url->url);
            if (!address)
                throw std::invalid_argument("Audio address refused: " + url->url.toStdString());
            const QString fetched = *address;
            const std::optional<QString> file =
                co_await token->guard(runtime->cache_->get(fetched, request.purpose == AudioPurpose::word));
            // A newer request may have arrived during the lookup; this one must then neither warm
            // the cache nor start the player.
            if (!current()) {
                proceed = false;
            } else if (file) {
                source = FileAudioSource{*file};
                cachedUrl = fetched;
            } else {
                // Without a cached file the sound plays from its address at once. Other purposes
                // also call warm(), which is not waited for; a word does not.
                if (request.purpose != AudioPurpose::word)
                    runtime->cache_->warm(fetched);
                source = UrlAudioSource{fetched};
            }
        }
        if (proceed) {
            // 11
            token->check();
            // Task and tag stay behind: the session handles them through its own token and
            // snapshots.
            AudioRequest playerRequest;
            playerRequest.source = source;
            playerRequest.purpose = request.purpose;
            playerRequest.speed = request.speed;
            playerRequest.loop = request.loop;
            playerRequest.initialPosition = request.initialPosition;
            // player_ is read here and not earlier, because the waits above may have replaced it.
            AudioPlaybackHandle handle = runtime->player_->start(playerRequest);
            // The mapping begins at once and runs even if nobody waits, so the end of the sound is
            // published after playRequest() has returned. As a shared future it can be awaited by
            // either branch below.
            platform::SharedFuture<PlayResult> mapped(
                mapFinal(self, handle.finished, generation, request.task, cancelRequest, cachedUrl));
            // 12
            const AudioStartResult started = co_await token->guard(handle.startResult.wait());
            if (!current()) {
                result = PlayResult::interrupted;
            } else if (started != AudioStartResult::started) {
                // The player never started, so the final result decides, after mapFinal() has
                // published it.
                result = co_await mapped.get();
            } else if (self->snapshot_.status == AudioSessionStatus::failed) {
                result = PlayResult::failed; // 13
            } else {
                // A very short sound may already have completed during the wait, and playing must
                // not overwrite that status.
                if (self->snapshot_.status == AudioSessionStatus::loading) {
                    self->started_ = true;
                    // Duration signals that came before started_ was set were dropped by
                    // audible(), so the length is fetched here and published together with the
                    // status.
                    if (const auto length = runtime->player_->duration()) {
                        AudioSessionSnapshot next = self->snapshot_;
                        next.status = AudioSessionStatus::playing;
                        next.duration = length;
                        next.error = nullptr;
                        self->publishSnapshot(std::move(next));
                    } else {
                        self->publish(AudioSessionStatus::playing);
                    }
                }
                // 14
                result = wait ? co_await token->guard(mapped.get()) : PlayResult::completed;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // 15
    if (failure) {
        if (isAudioTaskCancelled(failure)) {
            result = PlayResult::interrupted;
        } else {
            // A request that has been replaced still returns failed to its caller, but leaves the
            // newer request's snapshot alone.
            if (self->isCurrent(generation))
                self->recordFailure(failure);
            result = PlayResult::failed;
        }
    }
    // 16
    if (token->isEnded() && request.task && cancelRequest != 0)
        request.task->removeEndListener(cancelRequest);
    // While the token has not ended, the listener on request.task stays, so the task can stop a
    // sound that plays on after this return. mapFinal() removes it when the sound ends.
    co_return result;
}

QCoro::Task<PlayResult> AudioSession::mapFinal(Ptr self, platform::SharedFuture<PlayResult> finished,
                                               quint64 generation, AudioTaskToken::Ptr task,
                                               AudioTaskToken::ListenerId cancelRequest,
                                               std::optional<QString> cachedUrl)
{
    // Waits without the token's guard, so eviction and listener removal also happen for a request
    // that was replaced.
    const PlayResult result = co_await finished.get();
    // Comes before the isCurrent() test because a file that fails to play matters to later
    // requests too. runtime_ may have become null during the wait.
    if (result == PlayResult::failed && cachedUrl && self->runtime_)
        self->runtime_->cache_->evict(*cachedUrl); // fetched again next time
    if (self->isCurrent(generation)) {
        // Cleared first, so late position signals cannot publish over the final status.
        self->started_ = false;
        switch (result) {
        case PlayResult::failed:
            // The next submit() sees this and replaces the player before it plays.
            self->runtime_->needsPlayerReset_ = true;
            self->recordFailure(std::make_exception_ptr(std::runtime_error("Audio playback failed")));
            break;
        case PlayResult::interrupted:
            self->publish(AudioSessionStatus::stopped);
            break;
        case PlayResult::completed:
            self->publish(AudioSessionStatus::completed);
            emit self->processingStateReported(AudioProcessingState::completed);
            break;
        }
    }
    if (task && cancelRequest != 0)
        task->removeEndListener(cancelRequest);
    co_return result;
}

QCoro::Task<void> AudioSession::play()
{
    if (!currentRequest_ || !canPlay())
        co_return;
    // A copy, since submit() overwrites currentRequest_. The old task is dropped because it may
    // have ended, and submit() would then refuse the request.
    AudioRequest resumed = *currentRequest_;
    resumed.initialPosition = snapshot_.position;
    resumed.task = nullptr;
    co_await playRequest(std::move(resumed));
}

QCoro::Task<void> AudioSession::pause()
{
    if (!runtime_ || runtime_->activeSession_ != this)
        co_return;
    auto self = shared_from_this();
    // Pausing really stops the player, and play() later sends a new request from this position.
    // Subscribers see stopped and then paused, but stop listeners do not run.
    const platform::Millis at = snapshot_.position;
    interrupt(false, AudioTaskEnd::cancelled);
    publishAt(AudioSessionStatus::paused, at);
    // Copied because a new request may assign pendingStop_ during the wait.
    auto stopped = pendingStop_;
    co_await stopped.get();
}

QCoro::Task<void> AudioSession::seek(platform::Millis position)
{
    if (!canPlay() || runtime_->activeSession_ != this || !started_)
        co_return;
    auto self = shared_from_this();
    // The local pointers keep player and session alive during the wait, even if the runtime
    // changes players.
    auto player = runtime_->player_;
    co_await player->seek(position);
}

QCoro::Task<void> AudioSession::setSpeed(double speed)
{
    if (disposed_)
        co_return;
    auto self = shared_from_this();
    if (!canPlay() || runtime_->activeSession_ != this || !started_) {
        // Paused or between requests: kept for the next play.
        if (currentRequest_) {
            currentRequest_->speed = speed;
            currentRequest_->task = nullptr;
        }
        co_return;
    }
    // Remembered so the speed is not written into a newer request. If request 4 is replaced by
    // request 5 during the wait, request 5 keeps its own speed.
    const quint64 generation = sessionGeneration_;
    auto player = runtime_->player_;
    co_await player->setSpeed(speed);
    if (self->isCurrent(generation) && self->currentRequest_) {
        self->currentRequest_->speed = speed;
        self->currentRequest_->task = nullptr;
    }
}

QCoro::Task<void> AudioSession::stop()
{
    auto self = shared_from_this();
    // Publishes stopped and runs the stop listeners even if this session is not the active one.
    interrupt(true, AudioTaskEnd::cancelled);
    auto stopped = pendingStop_;
    co_await stopped.get();
}

AudioSession::ListenerId AudioSession::addStopListener(StopListener listener)
{
    // The id 0 tells the caller that nothing was registered.
    if (disposed_)
        return 0;
    const ListenerId id = nextListener_++;
    stopListeners_.emplace(id, std::move(listener));
    return id;
}

void AudioSession::removeStopListener(ListenerId id)
{
    stopListeners_.erase(id);
}

void AudioSession::trackTask(const AudioTaskToken::Ptr &token)
{
    if (!token || disposed_)
        return;
    // A refused task is ended first, so its body can notice, and then the rest of the session is
    // interrupted.
    if (!canPlay()) {
        token->end(AudioTaskEnd::inactive);
        interrupt(true, AudioTaskEnd::inactive);
        return;
    }
    if (token->isEnded() || tracked_.contains(token.get()))
        return;
    // The map holds tokens weakly under their raw address. The address serves only as a key, and
    // the end listener below erases it.
    tracked_[token.get()] = token;
    if (runtime_->activeSession_ && runtime_->activeSession_ != this)
        runtime_->activeSession_->interrupt(true, AudioTaskEnd::replaced);
    // A tracked task claims the runtime before it plays anything, so the session that sounded
    // before falls silent at once.
    runtime_->activeSession_ = this;
    scope_->track(token);
    std::weak_ptr<AudioSession> weak = weak_from_this();
    AudioTaskToken *raw = token.get();
    token->addEndListener([weak, raw](AudioTaskEnd reason) {
        auto session = weak.lock();
        if (!session)
            return;
        session->tracked_.erase(raw);
        // Only a failure takes the rest of the session down. A task that completes or is cancelled
        // just leaves the map.
        if (reason == AudioTaskEnd::failed && session->runtime_ && session->runtime_->activeSession_ == session.get())
            session->interrupt(true, AudioTaskEnd::failed);
    });
}

QCoro::Task<PlayResult> AudioSession::runSequence(TaskBody body)
{
    // Made on first use because shared_from_this() does not work in the constructor. Later
    // sequences go through the same controller.
    if (!sequence_)
        sequence_ = std::make_unique<AudioTaskController>(shared_from_this());
    return sequence_->run(std::move(body));
}

void AudioSession::dispose()
{
    if (disposed_)
        return;
    auto keep = shared_from_this();
    // Must run before disposed_ is set, because interrupt() and publishSnapshot() do nothing
    // afterwards. Subscribers thus still get a last stopped snapshot and the stop listeners run.
    interrupt(true, AudioTaskEnd::disposed);
    if (sequence_)
        sequence_->dispose();
    platform::runAndReport(cancelRecording(false));
    disposed_ = true;
    if (onScope_ != 0)
        scope_->removeListener(onScope_);
    if (onRoot_ != 0)
        runtime_->rootScope_->removeListener(onRoot_);
    // With both ids at 0 the destructor does not touch the scopes again, which matters because the
    // runtime may be gone by then.
    onScope_ = onRoot_ = 0;
    stopListeners_.clear();
    recordingInterruptedListeners_.clear();
    disconnect(recordingMirror_);
    // A stop listener may have started another request during the interrupt above and made this
    // session active again.
    if (runtime_->activeSession_ == this)
        runtime_->activeSession_ = nullptr;
}

// This and the four methods below are for callers that cannot await, such as signal handlers. Each
// starts the matching coroutine and leaves its outcome to runAndReport().
void AudioSession::resumePlayback()
{
    platform::runAndReport(play());
}

void AudioSession::pausePlayback()
{
    platform::runAndReport(pause());
}

void AudioSession::stopPlayback()
{
    platform::runAndReport(stop());
}

void AudioSession::seekTo(qint64 positionMs)
{
    platform::runAndReport(seek(platform::Millis(positionMs)));
}

void AudioSession::changeSpeed(double speed)
{
    platform::runAndReport(setSpeed(speed));
}

} // namespace movra::vanto_audio

#include "moc_audio_session.cpp"
