#pragma once

// The walkman page's loaded state: the playlist in the server's order, the
// card shown or hidden (shown after every load), the settings and the
// accent in force.

#include "features/wordbook/walkman/walkman_option.h"

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include <vector>

namespace movra::features::wordbook::walkman {

using Playlist = std::vector<BookWordsWalkmanItemBean>;

struct WalkmanState
{
    Playlist playList;
    bool eyesShow = true;
    WalkmanOption option;
    WordAudioType audioType = WordAudioType::en;

    bool operator==(const WalkmanState &) const = default;
};

} // namespace movra::features::wordbook::walkman
