#pragma once

// One looping asset played quietly on a player of its own, apart from the
// engine's sessions (the games' background music). The same asset again
// only resumes it.
//
//   BackgroundAudioSession music;
//   co_await music.playLoopingAsset("assets/mp3/game/bk.mp3", 0.3);

#include "vanto_audio/src/audio/audio_player_service.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::vanto_audio {

class BackgroundAudioSession
{
public:
    static constexpr const char *kGameMusicAsset = "assets/mp3/game/bk.mp3";

    // `player` defaults to VantoAudioService::createBackgroundPlayerService().
    explicit BackgroundAudioSession(AudioPlayerService::Ptr player = nullptr);

    QCoro::Task<void> playLoopingAsset(QString assetPath, double volume);
    QCoro::Task<void> pause();
    QCoro::Task<void> stop();
    QCoro::Task<void> dispose();
    bool isPlaying() const;
    const std::optional<QString> &loadedAsset() const { return loaded_; }

private:
    AudioPlayerService::Ptr player_;
    std::optional<QString> loaded_;
};

} // namespace movra::vanto_audio
