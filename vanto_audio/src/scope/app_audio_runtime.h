#pragma once

// The application's audio runtime: the engine plus the lifecycle rule (out
// of the foreground only content under a live background scope whose place
// may play goes on; every recording is cancelled), the media session the
// system controls act on, the declared sequenced playback of pages, music
// played elsewhere, and the background-mode switches, run strictly one
// after another.
//
//   co_await AppAudioRuntime::instance()->initialize();        // start-up
//   runtime->registerPlaybackIntent(this, scope, controller,
//       &Controller::stateChanged, [c = controller] { return c->isPlaying(); });
//   runtime->setExternalPlayback(&music, true, scope);

#include "vanto_audio/src/audio/audio_runtime.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace movra::platform {
class AppLifecycle;
}

namespace movra::vanto_audio {

class AppAudioRuntime : public AudioRuntime
{
    Q_OBJECT
    Q_PROPERTY(bool appResumed READ appResumed NOTIFY appResumedChanged)

public:
    using Ptr = std::shared_ptr<AppAudioRuntime>;
    using BackgroundSwitch = std::function<QCoro::Task<void>(bool enabled)>;
    // Connects `sync` to a change notification of the intent's playback.
    using IntentListen = std::function<QMetaObject::Connection(std::function<void()> sync)>;

    struct AppOptions
    {
        // Default adapter: a desktop one that leaves the lifecycle to this
        // runtime; default player factory: VantoAudioService's.
        AudioRuntime::Options engine;
        // Default: the process-wide AppLifecycle.
        platform::AppLifecycle *lifecycle = nullptr;
        // Default: VantoAudioService::setBackgroundEnabled.
        BackgroundSwitch backgroundSwitch;
    };

    static Ptr create(AppOptions options);
    // The application's runtime, made on first use, never destroyed.
    static const Ptr &instance();

    // The engine's set-up on every call; once: media controls, resumed
    // flag, lifecycle observation, eligibility sync.
    QCoro::Task<void> initialize() override;
    AudioSession::Ptr session(const void *owner, AudioPlaybackScope::Ptr scope = nullptr) override;
    void disposeSession(const void *owner) override;

    void didChangeAppLifecycleState(bool resumed);

    void registerPlaybackIntent(const void *owner, AudioPlaybackScope::Ptr scope, IntentListen listen,
                                std::function<bool()> isPlaying);
    template<typename Notifier, typename Signal>
    void registerPlaybackIntent(const void *owner, AudioPlaybackScope::Ptr scope, Notifier *notifier, Signal changed,
                                std::function<bool()> isPlaying)
    {
        registerPlaybackIntent(
            owner, std::move(scope),
            [notifier, changed](std::function<void()> sync) { return QObject::connect(notifier, changed, sync); },
            std::move(isPlaying));
    }
    void unregisterPlaybackIntent(const void *owner);

    void registerBackgroundScope(const AudioPlaybackScope::Ptr &scope);
    void unregisterBackgroundScope(const AudioPlaybackScope::Ptr &scope);

    void setExternalPlayback(const void *owner, bool playing, AudioPlaybackScope::Ptr scope);

    bool appResumed() const { return appResumed_; }
    // Whether content under `scope` may go on out of the foreground.
    bool canContinue(const AudioPlaybackScope::Ptr &scope) const;
    bool hasEligiblePlayback() const;
    AudioSession *mediaSession() const { return mediaSession_.get(); }
    bool isServiceEnabled() const { return serviceEnabled_; }
    int intentCount() const { return int(intents_.size()); }
    int backgroundScopeCount() const { return int(backgroundScopes_.size()); }
    bool isInitialized() const { return controlsBound_; }

signals:
    void appResumedChanged(bool resumed);

protected:
    explicit AppAudioRuntime(AppOptions options);

private:
    struct SessionRecord
    {
        AudioSession::Ptr session;
        AudioPlaybackScope::Ptr scope;
        QMetaObject::Connection snapshotConnection;
    };
    struct PlaybackIntent
    {
        AudioPlaybackScope::Ptr scope;
        QMetaObject::Connection connection;
        std::function<bool()> isPlaying;
    };

    static bool isAudible(const AudioSession &session);
    void syncService();
    void syncEligibility();
    void queueService(bool enabled);
    static QCoro::Task<void> runServiceQueue(std::weak_ptr<AudioRuntime> self);
    void bindControls();

    platform::AppLifecycle *lifecycle_;
    BackgroundSwitch backgroundSwitch_;
    bool appResumed_ = true;
    std::vector<std::pair<const void *, SessionRecord>> sessionScopes_;
    AudioSession::Ptr mediaSession_;
    std::map<const void *, AudioPlaybackScope::Ptr> externalPlayback_;
    std::map<const void *, PlaybackIntent> intents_;
    std::map<AudioPlaybackScope::Ptr, AudioPlaybackScope::ListenerId> backgroundScopes_;
    bool serviceEnabled_ = false;
    bool controlsBound_ = false;
    std::deque<bool> serviceQueue_;
    bool serviceRunning_ = false;
    QMetaObject::Connection lifecycleConnection_;
};

} // namespace movra::vanto_audio
