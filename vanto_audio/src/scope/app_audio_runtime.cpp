/*
 * Decides which sounds may go on once the app leaves the foreground, and switches the background
 * service to match. Sessions, intents and outside playback are recorded by owner, and changes to
 * them lead to syncService, which picks the media session and queues a switch when one is needed.
 * Changes to the foreground flag or to a background scope go through syncEligibility, which
 * updates the engine's active flag first. Until initialize has run, neither the lifecycle signal
 * nor the media controls are connected to this object.
 */
#include "vanto_audio/src/scope/app_audio_runtime.h"

#include "platform/router/app_lifecycle.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/scope/vanto_audio_service.h"

#include <algorithm>

namespace movra::vanto_audio {

namespace {

AudioRuntime::Options appEngineOptions(AudioRuntime::Options options)
{
    if (!options.adapter)
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(),
                                                               /*observeAppLifecycle=*/false);
    if (!options.playerFactory)
        options.playerFactory = [] { return VantoAudioService::createPlayerService(); };
    return options;
}

// A media control that acts on the media session when there is one.
QCoro::Task<void> appAudioOnMediaSession(std::weak_ptr<AudioRuntime> weak,
                                         std::function<QCoro::Task<void>(AudioSession &)> action)
{
    auto runtime = std::static_pointer_cast<AppAudioRuntime>(weak.lock());
    if (!runtime || !runtime->mediaSession())
        co_return;
    // A shared pointer of its own keeps the session alive during the await, even if disposeSession
    // drops it from the runtime meanwhile.
    AudioSession::Ptr session = runtime->mediaSession()->shared_from_this();
    co_await action(*session);
}

} // namespace

AppAudioRuntime::AppAudioRuntime(AppOptions options)
    : AudioRuntime(appEngineOptions(std::move(options.engine))),
      lifecycle_(options.lifecycle ? options.lifecycle : &platform::AppLifecycle::instance()),
      backgroundSwitch_(std::move(options.backgroundSwitch))
{
    if (!backgroundSwitch_)
        backgroundSwitch_ = [](bool enabled) { return VantoAudioService::setBackgroundEnabled(enabled); };
}

AppAudioRuntime::Ptr AppAudioRuntime::create(AppOptions options)
{
    return Ptr(new AppAudioRuntime(std::move(options)));
}

const AppAudioRuntime::Ptr &AppAudioRuntime::instance()
{
    // Only the pointer is static and it is never deleted, so no destructor runs at exit while
    // other statics are going away.
    static const auto *runtime = new Ptr(create({}));
    return *runtime;
}

QCoro::Task<void> AppAudioRuntime::initialize()
{
    // Holds the runtime alive across the await below.
    auto self = std::static_pointer_cast<AppAudioRuntime>(shared_from_this());
    co_await self->AudioRuntime::initialize();
    // Tested after the await, and nothing below suspends, so of two overlapping calls only the
    // first to resume binds the controls and connects the signal.
    if (self->controlsBound_)
        co_return;
    self->bindControls();
    self->controlsBound_ = true;
    self->appResumed_ = self->lifecycle_->isResumed();
    self->lifecycleConnection_ = connect(self->lifecycle_, &platform::AppLifecycle::resumedChanged, self.get(),
                                         &AppAudioRuntime::didChangeAppLifecycleState);
    self->syncEligibility();
}

void AppAudioRuntime::bindControls()
{
    // The service keeps these functions, so they hold the runtime weakly; once it is gone a
    // control does nothing.
    const std::weak_ptr<AudioRuntime> weak = weak_from_this();
    VantoAudioService::Controls controls;
    controls.play = [weak] { return appAudioOnMediaSession(weak, [](AudioSession &s) { return s.play(); }); };
    controls.pause = [weak] { return appAudioOnMediaSession(weak, [](AudioSession &s) { return s.pause(); }); };
    controls.stop = [weak] { return appAudioOnMediaSession(weak, [](AudioSession &s) { return s.stop(); }); };
    controls.seek = [weak](platform::Millis position) {
        return appAudioOnMediaSession(weak, [position](AudioSession &s) { return s.seek(position); });
    };
    VantoAudioService::bindControls(std::move(controls));
}

AudioSession::Ptr AppAudioRuntime::session(const void *owner, AudioPlaybackScope::Ptr scope)
{
    AudioSession::Ptr session = AudioRuntime::session(owner, scope);
    const bool known = std::any_of(sessionScopes_.begin(), sessionScopes_.end(),
                                   [owner](const auto &entry) { return entry.first == owner; });
    // An owner seen before keeps its first record, so its snapshot signal is connected once and
    // does not trigger syncService twice per change.
    if (!known) {
        SessionRecord record{session, std::move(scope), {}};
        record.snapshotConnection =
            connect(session.get(), &AudioSession::snapshotChanged, this, [this] { syncService(); });
        sessionScopes_.emplace_back(owner, std::move(record));
    }
    return session;
}

void AppAudioRuntime::disposeSession(const void *owner)
{
    auto it = std::find_if(sessionScopes_.begin(), sessionScopes_.end(),
                           [owner](const auto &entry) { return entry.first == owner; });
    if (it != sessionScopes_.end()) {
        // Moved out before the erase, because the session and the connection are still needed
        // below. Clearing mediaSession_ here lets syncService pick another session without leaving
        // the disposed one to the media controls.
        SessionRecord record = std::move(it->second);
        sessionScopes_.erase(it);
        if (mediaSession_ == record.session)
            mediaSession_.reset();
        disconnect(record.snapshotConnection);
    }
    AudioRuntime::disposeSession(owner);
    syncService();
}

void AppAudioRuntime::didChangeAppLifecycleState(bool resumed)
{
    if (resumed != appResumed_) {
        appResumed_ = resumed;
        emit appResumedChanged(resumed);
    }
    if (!resumed) {
        // Works on a copy: QCoro tasks run at once up to their first suspension, so cancelling or
        // stopping may call back and change sessionScopes_ during the loop.
        std::vector<std::pair<AudioSession::Ptr, AudioPlaybackScope::Ptr>> pairs;
        for (const auto &[owner, record] : sessionScopes_)
            pairs.emplace_back(record.session, record.scope);
        for (const auto &[session, scope] : pairs) {
            // Nobody awaits this task, so it catches its own errors. The session comes in as a
            // parameter, which the coroutine frame owns; a capture would die with the lambda at
            // the end of the loop body.
            auto cancel = [](AudioSession::Ptr s) -> QCoro::Task<void> {
                try {
                    co_await s->cancelRecording(true);
                } catch (...) {
                }
            };
            cancel(session);
            // Recordings are cancelled whatever the scope, but playback stops only where no
            // background scope lets it go on. The stop does not wait for the cancel to finish.
            if (!canContinue(scope)) {
                auto stop = [](AudioSession::Ptr s) -> QCoro::Task<void> {
                    try {
                        co_await s->stop();
                    } catch (...) {
                    }
                };
                stop(session);
            }
        }
    }
    syncEligibility();
}

void AppAudioRuntime::registerPlaybackIntent(const void *owner, AudioPlaybackScope::Ptr scope, IntentListen listen,
                                             std::function<bool()> isPlaying)
{
    // Registering again replaces the earlier intent; its connection is cut first, or the old
    // notifier would go on triggering syncService.
    if (auto it = intents_.find(owner); it != intents_.end()) {
        disconnect(it->second.connection);
        intents_.erase(it);
    }
    PlaybackIntent intent{std::move(scope), {}, std::move(isPlaying)};
    if (listen)
        intent.connection = listen([weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<AppAudioRuntime>(weak.lock()))
                self->syncService();
        });
    intents_.emplace(owner, std::move(intent));
    syncService();
}

void AppAudioRuntime::unregisterPlaybackIntent(const void *owner)
{
    if (auto it = intents_.find(owner); it != intents_.end()) {
        disconnect(it->second.connection);
        intents_.erase(it);
    }
    syncService();
}

void AppAudioRuntime::registerBackgroundScope(const AudioPlaybackScope::Ptr &scope)
{
    if (!scope)
        return;
    // Registrations are not counted: a scope registered twice has one listener, and one unregister
    // removes it.
    if (!backgroundScopes_.count(scope)) {
        const std::weak_ptr<AudioRuntime> weak = weak_from_this();
        backgroundScopes_[scope] = scope->addListener([weak] {
            if (auto self = std::static_pointer_cast<AppAudioRuntime>(weak.lock()))
                self->syncEligibility();
        });
    }
    syncEligibility();
}

void AppAudioRuntime::unregisterBackgroundScope(const AudioPlaybackScope::Ptr &scope)
{
    if (auto it = backgroundScopes_.find(scope); it != backgroundScopes_.end()) {
        scope->removeListener(it->second);
        backgroundScopes_.erase(it);
    }
    syncEligibility();
}

void AppAudioRuntime::setExternalPlayback(const void *owner, bool playing, AudioPlaybackScope::Ptr scope)
{
    if (playing)
        externalPlayback_[owner] = std::move(scope);
    else
        externalPlayback_.erase(owner);
    syncService();
}

// Walks from the scope up to the root and accepts the first registered background scope that is
// live, active and in a place that may play. With C inside B inside A and only A registered, C and
// B are passed over and A decides. A null scope yields false.
bool AppAudioRuntime::canContinue(const AudioPlaybackScope::Ptr &scope) const
{
    for (AudioPlaybackScope *s = scope.get(); s; s = s->parent().get()) {
        if (backgroundScopes_.count(s->shared_from_this()) && !s->isDisposed() && s->isActive()
            && (!s->parent() || s->parent()->canPlay()))
            return true;
    }
    return false;
}

// Loading counts as audible, so a session going from playing to loading and back does not switch
// the service off in between.
bool AppAudioRuntime::isAudible(const AudioSession &session)
{
    const AudioSessionStatus status = session.snapshot().status;
    return status == AudioSessionStatus::loading || status == AudioSessionStatus::playing;
}

bool AppAudioRuntime::hasEligiblePlayback() const
{
    for (const auto &[owner, record] : sessionScopes_)
        if (canContinue(record.scope) && isAudible(*record.session))
            return true;
    // An intent registered without an isPlaying function never counts.
    for (const auto &[owner, intent] : intents_)
        if (canContinue(intent.scope) && intent.isPlaying && intent.isPlaying())
            return true;
    for (const auto &[owner, scope] : externalPlayback_)
        if (canContinue(scope))
            return true;
    return false;
}

void AppAudioRuntime::syncService()
{
    // The first eligible audible session in order of registration wins: with A paused and B
    // playing it is B, with both playing it is A. When none matches, the earlier choice stays, so
    // a session paused from the system controls can be resumed there.
    for (const auto &[owner, record] : sessionScopes_) {
        if (canContinue(record.scope) && isAudible(*record.session)) {
            mediaSession_ = record.session;
            break;
        }
    }
    if (hasEligiblePlayback()) {
        // The service is switched on only while the app is in the foreground, but may be switched
        // off at any time. Playback that becomes eligible in the background therefore queues
        // nothing until the app is resumed.
        if (!serviceEnabled_ && appResumed_)
            queueService(true);
    } else if (serviceEnabled_) {
        queueService(false);
    }
}

void AppAudioRuntime::syncEligibility()
{
    // In the foreground the engine is active regardless of scopes; outside it, one background
    // scope that may play is enough.
    bool active = appResumed_;
    if (!active)
        for (const auto &[scope, id] : backgroundScopes_)
            active = active || scope->canPlay();
    setAppActive(active);
    syncService();
}

void AppAudioRuntime::queueService(bool enabled)
{
    // Records the wanted state before the switch has happened, so further syncService calls during
    // the wait do not queue the same value again. On followed quickly by off leaves true, false in
    // the queue, run in that order.
    serviceEnabled_ = enabled;
    serviceQueue_.push_back(enabled);
    if (!serviceRunning_)
        runServiceQueue(weak_from_this());
}

QCoro::Task<void> AppAudioRuntime::runServiceQueue(std::weak_ptr<AudioRuntime> weak)
{
    // The strong pointer keeps the runtime alive until the queue is drained.
    auto self = std::static_pointer_cast<AppAudioRuntime>(weak.lock());
    if (!self)
        co_return;
    // Set before the first suspension, so a switch queued during an await is only appended and
    // this loop picks it up; a second runner could overlap two switches.
    self->serviceRunning_ = true;
    while (!self->serviceQueue_.empty()) {
        const bool enabled = self->serviceQueue_.front();
        self->serviceQueue_.pop_front();
        try {
            BackgroundSwitch backgroundSwitch = self->backgroundSwitch_;
            co_await backgroundSwitch(enabled);
        } catch (...) {
            // Switching on failed, so the flag is cleared and a later syncService can try again.
            if (enabled)
                self->serviceEnabled_ = false;
            AudioLog::error(QStringLiteral("后台音频服务失败"), std::current_exception());
        }
    }
    self->serviceRunning_ = false;
}

} // namespace movra::vanto_audio

#include "moc_app_audio_runtime.cpp"
