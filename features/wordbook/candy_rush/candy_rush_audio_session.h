#pragma once

// The candy-rush sounds on the page's audio session: a word's pronunciation,
// the right-pair and the wrong-pair clips. Each play returns once playback
// has started; a newer one replaces the one playing. A sound that cannot be
// prepared is logged and the game goes on.

#include "features/wordbook/candy_rush/candy_rush_state.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook::candy_rush {

class CandyRushAudioSession
{
public:
    static constexpr const char *kSuccessSound = "assets/mp3/success.mp3";
    static constexpr const char *kFailureSound = "assets/mp3/failure.mp3";

    explicit CandyRushAudioSession(std::shared_ptr<vanto_audio::AudioSession> session);

    // Nothing for no effect or a word without address. Never raises.
    QCoro::Task<void> play(std::optional<CandyRushAudioEffect> effect) const;

private:
    std::shared_ptr<vanto_audio::AudioSession> session_;
};

} // namespace movra::features::wordbook::candy_rush
