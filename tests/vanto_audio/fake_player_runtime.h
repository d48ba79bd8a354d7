#pragma once

// A runtime whose players are fake ones writing to one log: each player
// made is appended to `made`, so tests can drive it. With allowLoopbackHttp
// it plays the in-process stand-in's http word addresses.

#include "tests/vanto_audio/fake_media_player.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include <memory>
#include <vector>

namespace movra::vanto_audio::test {

inline std::shared_ptr<AudioRuntime> makeFakePlayerRuntime(std::shared_ptr<AudioCache> cache,
                                                           std::shared_ptr<FakeMediaPlayer::Log> log,
                                                           std::vector<FakeMediaPlayer *> &made,
                                                           bool allowLoopbackHttp = false)
{
    AudioRuntime::Options options;
    options.adapter =
        std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
    options.cache = std::move(cache);
    options.allowLoopbackHttp = allowLoopbackHttp;
    options.playerFactory = [log = std::move(log), &made] {
        auto owned = std::make_unique<FakeMediaPlayer>(log);
        made.push_back(owned.get());
        AudioPlayerService::Options playerOptions;
        playerOptions.player = std::move(owned);
        return AudioPlayerService::create(std::move(playerOptions));
    };
    return AudioRuntime::create(std::move(options));
}

} // namespace movra::vanto_audio::test
