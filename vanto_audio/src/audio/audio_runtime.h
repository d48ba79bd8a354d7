#pragma once

// The one audio engine of a process and its sessions. AudioRuntime owns the
// single player, the sessions (one per owner), the root playback scope and
// the link to the system audio session. AudioSession is one owner's handle:
// it plays requests, reports its status as snapshots and can be paused,
// resumed, sought, sped up, stopped and disposed. Only one session sounds
// at a time; a request on one session interrupts the one that sounded
// before. Everything runs on the UI thread.
//
//   auto session = runtime->session(this);           // owner key: any object
//   AudioRequest request{UrlAudioSource{url}, AudioPurpose::word}; // named, not a
//   co_await session->playRequest(request);  // temporary inside co_await
//   PlayResult r = co_await session->playRequestAndWait(request);
//   session->runSequence([](AudioTask task) -> QCoro::Task<void> { ... });
//   runtime->disposeSession(this);                  // with the owner
//
// Recording goes through a session too: while one session records (the
// runtime's recordingSession) no session plays.
//
//   if (co_await session->startRecording("word", VoiceRecordingOutputFormat::mp3)
//       == VoiceRecordingStartResult::started)
//       std::optional<RecordedArtifact> done = co_await session->stopRecording();

#include "vanto_audio/src/audio/audio_cache.h"
#include "vanto_audio/src/audio/audio_player_service.h"
#include "vanto_audio/src/audio/audio_playback_scope.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/audio/system_audio_adapter.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace movra::vanto_audio {

class RecordingCoordinator;

class AudioRuntime : public QObject, public std::enable_shared_from_this<AudioRuntime>
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<AudioRuntime>;
    using PlayerFactory = std::function<AudioPlayerService::Ptr()>;

    struct Options
    {
        std::shared_ptr<SystemAudioAdapter> adapter;
        // Default: a player service over the default media player, with
        // interruption handling and session activation off.
        PlayerFactory playerFactory;
        // Default: the shared AudioCacheService.
        std::shared_ptr<AudioCache> cache;
        // Plain http to loopback hosts (develop builds by default).
        std::optional<bool> allowLoopbackHttp;
        // Makes the recording coordinator on first need. Default: one over
        // the microphone and the temporary recording folder.
        std::function<std::shared_ptr<RecordingCoordinator>()> recordingCoordinatorFactory;
    };

    static constexpr platform::Millis kPlayerStopLimit{5'000};
    static constexpr platform::Millis kPlayerRetireLimit{5'000};

    static Ptr create(Options options);
    ~AudioRuntime() override;

    // The process-wide runtime over SystemAudioAdapter::instance(), made on
    // first use.
    static Ptr instance();

    virtual QCoro::Task<void> initialize();
    // The owner's session; made on the first call, bound to `scope` (the
    // root scope when none). Later calls return the first session.
    virtual AudioSession::Ptr session(const void *owner, AudioPlaybackScope::Ptr scope = nullptr);
    virtual void disposeSession(const void *owner);
    QCoro::Task<void> stopAll();
    QCoro::Task<void> resetAfterInterruption();
    void setAppActive(bool active);
    QCoro::Task<void> prewarmRecordingSession();

    const AudioPlaybackScope::Ptr &rootScope() const { return rootScope_; }
    const AudioPlayerService::Ptr &player() const { return player_; }
    AudioSession *activeSession() const { return activeSession_; }
    bool needsPlayerReset() const { return needsPlayerReset_; }
    bool isAppActive() const { return appActive_; }
    quint64 generation() const { return generation_; }
    int sessionCount() const { return int(sessions_.size()); }
    SystemAudioAdapter &adapter() const { return *adapter_; }
    // The session that holds the microphone.
    AudioSession *recordingSession() const { return recordingSession_; }
    // The coordinator once a session made it.
    const std::shared_ptr<RecordingCoordinator> &recordingCoordinator() const { return recordingCoordinator_; }

protected:
    explicit AudioRuntime(Options options);

private:
    friend class AudioSession;
    void bindPlayer();
    void onSystemEvent(SystemAudioEvent event);
    AudioSession *audible() const;
    platform::SharedFuture<void> stopPlayerShared();
    QCoro::Task<void> replacePlayer();
    // A player whose stop failed: the sessions sounding on it are stopped,
    // a request that waits for the stop goes on, on the new player.
    QCoro::Task<void> retireStuckPlayer();
    static QCoro::Task<void> stopPlayer(Ptr self);
    static QCoro::Task<void> runReplacement(Ptr self);
    static QCoro::Task<void> retirePlayer(AudioPlayerService::Ptr player);
    const std::shared_ptr<RecordingCoordinator> &ensureRecordingCoordinator();
    // The address a media URL is fetched from (core::mediaFetchAddress as
    // text); none when the rule refuses it.
    std::optional<QString> mediaAddressOf(const QString &url);
    void cancelRecordingAsInterrupted();

    std::shared_ptr<SystemAudioAdapter> adapter_;
    PlayerFactory playerFactory_;
    AudioPlayerService::Ptr player_;
    std::shared_ptr<AudioCache> cache_;
    bool allowLoopbackHttp_;
    std::optional<std::pair<QString, std::optional<QString>>> lastMediaAddress_;
    std::vector<std::pair<const void *, AudioSession::Ptr>> sessions_;
    AudioPlaybackScope::Ptr rootScope_;
    AudioSession *activeSession_ = nullptr;
    quint64 generation_ = 0;
    bool needsPlayerReset_ = false;
    std::optional<platform::SharedFuture<void>> pendingReplacement_;
    bool appActive_ = true;
    platform::SharedFuture<void> recordingCleanup_;
    AudioSession *recordingSession_ = nullptr;
    std::function<std::shared_ptr<RecordingCoordinator>()> recordingCoordinatorFactory_;
    std::shared_ptr<RecordingCoordinator> recordingCoordinator_;
    QMetaObject::Connection positionBinding_;
    QMetaObject::Connection durationBinding_;
};

} // namespace movra::vanto_audio
