#pragma once

// Hooks for a system media-notification handler (lock-screen and
// notification controls). This build installs none, so every hook takes
// its no-handler branch: plain player services, controls and background
// mode ignored.

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_player_service.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::vanto_audio {

class VantoAudioService
{
public:
    VantoAudioService() = delete;

    struct Controls
    {
        std::function<QCoro::Task<void>()> play;
        std::function<QCoro::Task<void>()> pause;
        std::function<QCoro::Task<void>(platform::Millis)> seek;
        std::function<QCoro::Task<void>()> stop;
    };

    // The engine's player: it neither handles interruptions nor activates
    // the system audio session (the runtime does both).
    static AudioPlayerService::Ptr createPlayerService();
    // A player of its own that handles both itself (background music).
    static AudioPlayerService::Ptr createBackgroundPlayerService();
    static void bindControls(Controls controls);
    static QCoro::Task<void> setBackgroundEnabled(bool enabled);
};

} // namespace movra::vanto_audio
