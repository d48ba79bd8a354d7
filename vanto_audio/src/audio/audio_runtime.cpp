/*
 * Owns the one player and hands it to the session that asked last, which activeSession_ names.
 * Player signals go to that session's snapshot, and only once its sound has started. System events
 * update the root scope, stop the sessions and may mark the player for replacement, which the next
 * request then carries out. Sessions reach into this state directly as friends, so the order in
 * which fields change here matters to them.
 */
#include "vanto_audio/src/audio/audio_runtime.h"

#include "core/outside_address/outside_address_rule.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/finished_audio_work.h"
#include "vanto_audio/src/recording/recording_coordinator.h"

namespace movra::vanto_audio {

AudioRuntime::Ptr AudioRuntime::create(Options options)
{
    // The runtime must be owned by a shared_ptr from the start, because stopAll() calls
    // shared_from_this().
    Ptr runtime(new AudioRuntime(std::move(options)));
    return runtime;
}

AudioRuntime::AudioRuntime(Options options)
    : adapter_(options.adapter ? std::move(options.adapter) : SystemAudioAdapter::instance()),
      playerFactory_(std::move(options.playerFactory)),
      cache_(options.cache ? std::move(options.cache) : AudioCacheService::shared()),
      allowLoopbackHttp_(options.allowLoopbackHttp.value_or(core::buildAllowsLoopbackHttp())),
      rootScope_(AudioPlaybackScope::create()), recordingCleanup_(finishedAudioFuture()),
      recordingCoordinatorFactory_(std::move(options.recordingCoordinatorFactory))
{
    // The runtime handles interruptions in onSystemEvent() and sessions prepare the system audio
    // in submit(), so the default player must do neither itself.
    if (!playerFactory_) {
        playerFactory_ = [] {
            AudioPlayerService::Options playerOptions;
            playerOptions.handleInterruptions = false;
            playerOptions.handleAudioSessionActivation = false;
            return AudioPlayerService::create(std::move(playerOptions));
        };
    }
    player_ = playerFactory_();
    bindPlayer();
    connect(adapter_.get(), &SystemAudioAdapter::systemEvent, this, &AudioRuntime::onSystemEvent);
}

AudioRuntime::~AudioRuntime()
{
    activeSession_ = nullptr; // nothing left to stop the player for
    for (auto &[owner, session] : sessions_) {
        // dispose() still uses the session's runtime_ to leave the root scope, so the pointer is
        // cleared only afterwards. Callers may hold the session longer; canPlay() then refuses.
        session->dispose();
        session->runtime_ = nullptr;
    }
    if (recordingCoordinator_)
        recordingCoordinator_->dispose();
}

AudioRuntime::Ptr AudioRuntime::instance()
{
    static const Ptr runtime = create(Options{});
    return runtime;
}

QCoro::Task<void> AudioRuntime::initialize()
{
    // The local copy keeps the adapter alive while the coroutine is suspended, even if the runtime
    // goes away.
    auto adapter = adapter_;
    co_await adapter->initialize();
}

AudioSession::Ptr AudioRuntime::session(const void *owner, AudioPlaybackScope::Ptr scope)
{
    for (const auto &[key, session] : sessions_) {
        if (key == owner)
            return session;
    }
    auto session = std::make_shared<AudioSession>(AudioSession::Private{}, this, scope ? std::move(scope) : rootScope_);
    // Needs the finished shared_ptr, since weak_from_this() is still empty inside the constructor.
    session->bindScopes();
    sessions_.emplace_back(owner, session);
    return session;
}

void AudioRuntime::disposeSession(const void *owner)
{
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
        if (it->first == owner) {
            AudioSession::Ptr session = it->second;
            // Removed before disposal: a stop listener that asks for the same owner's session then
            // gets a new one, not the one being disposed. The local pointer keeps the old one
            // alive.
            sessions_.erase(it);
            session->dispose();
            return;
        }
    }
}

QCoro::Task<void> AudioRuntime::stopAll()
{
    auto self = shared_from_this();
    // A copy, because stop listeners run inside interrupt() and may create or dispose sessions.
    const auto sessions = sessions_;
    for (const auto &[owner, session] : sessions)
        session->interrupt(true, AudioTaskEnd::cancelled);
    // A listener may have started a request on a session the loop had already passed. Clearing the
    // pointer makes isCurrent() false for it.
    activeSession_ = nullptr;
    co_await stopPlayer(self);
}

QCoro::Task<void> AudioRuntime::resetAfterInterruption()
{
    const auto sessions = sessions_;
    for (const auto &[owner, session] : sessions)
        session->interrupt(true, AudioTaskEnd::cancelled);
    activeSession_ = nullptr;
    return replacePlayer();
}

void AudioRuntime::setAppActive(bool active)
{
    appActive_ = active;
    rootScope_->setActive(active);
    if (!active)
        cancelRecordingAsInterrupted();
}

void AudioRuntime::cancelRecordingAsInterrupted()
{
    if (recordingSession_)
        platform::runAndReport(recordingSession_->cancelRecording(true));
}

const std::shared_ptr<RecordingCoordinator> &AudioRuntime::ensureRecordingCoordinator()
{
    if (!recordingCoordinator_)
        recordingCoordinator_ = recordingCoordinatorFactory_ ? recordingCoordinatorFactory_()
                                                             : RecordingCoordinator::create({});
    return recordingCoordinator_;
}

QCoro::Task<void> AudioRuntime::prewarmRecordingSession()
{
    auto adapter = adapter_;
    co_await adapter->prewarmRecording();
}

void AudioRuntime::onSystemEvent(SystemAudioEvent event)
{
    // Read before setAppActive(), which may cancel the recording.
    const bool wasRecording = recordingSession_ != nullptr;
    setAppActive(adapter_->isForeground() && adapter_->isAvailable());
    if (event == SystemAudioEvent::availability)
        return;
    // Set before stopAll(), so a request started by a stop listener already replaces the player
    // instead of waiting for its stop.
    if (event == SystemAudioEvent::mediaReset)
        needsPlayerReset_ = true;
    platform::runAndReport(stopAll());
    cancelRecordingAsInterrupted();
    // submit() waits for recordingCleanup_ before it starts the player, so playback does not
    // overlap this reset.
    if (event == SystemAudioEvent::mediaReset && !wasRecording && recordingCoordinator_)
        recordingCleanup_ = platform::SharedFuture<void>(recordingCoordinator_->reset());
}

AudioSession *AudioRuntime::audible() const
{
    // A session becomes active while still loading. Testing started_ keeps late signals of the
    // previous sound out of the new request's snapshot.
    if (activeSession_ && activeSession_->started_ && activeSession_->canPlay())
        return activeSession_;
    return nullptr;
}

void AudioRuntime::bindPlayer()
{
    // Used only for comparison: once player_ is replaced, signals still arriving from the old
    // player are ignored.
    AudioPlayerService *bound = player_.get();
    positionBinding_ = connect(bound, &AudioPlayerService::positionChanged, this, [this, bound](qint64 ms) {
        if (player_.get() != bound)
            return;
        if (AudioSession *session = audible()) {
            session->publishAt(session->snapshot_.status, platform::Millis(ms));
            emit session->positionReported(ms);
        }
    });
    durationBinding_ = connect(bound, &AudioPlayerService::durationChanged, this, [this, bound](qint64 ms) {
        if (player_.get() != bound)
            return;
        if (AudioSession *session = audible()) {
            AudioSessionSnapshot next = session->snapshot_;
            next.duration = platform::Millis(ms);
            next.error = nullptr;
            session->publishSnapshot(std::move(next));
        }
    });
}

std::optional<QString> AudioRuntime::mediaAddressOf(const QString &url)
{
    // The rule is a function of the text alone: a word played again keeps
    // its answer instead of parsing the address twice more.
    if (!lastMediaAddress_ || lastMediaAddress_->first != url) {
        std::optional<QString> fetched;
        if (const std::optional<QUrl> address = core::mediaFetchAddress(QUrl(url), allowLoopbackHttp_))
            fetched = address->toString(QUrl::FullyEncoded);
        // A refusal is remembered too, as a pair whose second part is empty; an empty
        // lastMediaAddress_ means nothing was asked yet. The encoded text is also the key sessions
        // use for the cache.
        lastMediaAddress_.emplace(url, std::move(fetched));
    }
    return lastMediaAddress_->second;
}

} // namespace movra::vanto_audio

#include "moc_audio_runtime.cpp"
