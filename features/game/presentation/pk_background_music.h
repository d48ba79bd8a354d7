#pragma once

// The battles' looping game music over a background session of its own.
// Every start, pause, stop and dispose raises a generation: a start whose
// play call returns after a later call silences the music only when that
// call no longer wants it, so a quick off-and-on while loading ends playing
// exactly when the last call was a start. A covered scope stops the music;
// nothing starts it again but the page. With both a scope and the
// application's runtime it counts among the runtime's external playbacks.
//
//   auto music = PkBackgroundMusic::create(AudioScopeHost::maybeRuntime(item), AudioScopeHost::maybeRead(item));
//   co_await music->start();

#include "vanto_audio/src/audio/audio_playback_scope.h"
#include "vanto_audio/src/audio/audio_player_service.h"
#include "vanto_audio/src/scope/background_audio_session.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {
class AppAudioRuntime;
class AudioRuntime;
} // namespace movra::vanto_audio

namespace movra::features::game {

class PkBackgroundMusic : public std::enable_shared_from_this<PkBackgroundMusic>
{
    struct Private
    {
    };

public:
    static constexpr double kVolume = 0.3;

    // `runtime` is kept only when it is the application's runtime; `player`
    // defaults to the background player service.
    static std::shared_ptr<PkBackgroundMusic> create(std::shared_ptr<vanto_audio::AudioRuntime> runtime,
                                                     vanto_audio::AudioPlaybackScope::Ptr scope,
                                                     vanto_audio::AudioPlayerService::Ptr player = nullptr);
    PkBackgroundMusic(Private, std::shared_ptr<vanto_audio::AudioRuntime> runtime,
                      vanto_audio::AudioPlaybackScope::Ptr scope, vanto_audio::AudioPlayerService::Ptr player);
    ~PkBackgroundMusic();
    PkBackgroundMusic(const PkBackgroundMusic &) = delete;
    PkBackgroundMusic &operator=(const PkBackgroundMusic &) = delete;

    // Completes when the start attempt is over; nothing while the scope
    // cannot play.
    QCoro::Task<void> start();
    QCoro::Task<void> pause();
    // Also forgets the loaded asset: the next start loads it again.
    QCoro::Task<void> stop();
    QCoro::Task<void> dispose();

    bool isActive() const { return active_; }
    bool isPlaying() const { return !disposed_ && session_.isPlaying(); }

private:
    // Raises the generation, clears the active flag and unregisters; false
    // once disposed.
    bool unwant();
    void onScopeChanged();
    void syncService(bool on);

    vanto_audio::BackgroundAudioSession session_;
    std::shared_ptr<vanto_audio::AppAudioRuntime> runtime_;
    vanto_audio::AudioPlaybackScope::Ptr scope_;
    vanto_audio::AudioPlaybackScope::ListenerId listener_ = 0;
    int generation_ = 0;
    bool active_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::game
