/*
 * Gives the playback modes and phases fixed names as static strings, and hands out one shared
 * table of repeat choices.
 */
#include "features/wordbook/walkman/walkman_playback_state.h"

namespace movra::features::wordbook::walkman {

const std::array<WalkmanPlayTimes, 3> &WalkmanPlayTimes::all()
{
    // Built on the first call and kept for the whole run, so the returned reference and the label
    // pointers stay valid for callers.
    static const std::array<WalkmanPlayTimes, 3> choices{
        {{1, "播放1次"}, {2, "播放2次"}, {3, "播放3次"}}};
    return choices;
}

const char *toText(WalkmanPlaybackMode mode)
{
    // There is no default case, so a compiler that checks switches can point out a mode added
    // without a name. Only a value outside the enum reaches the "?" below.
    switch (mode) {
    case WalkmanPlaybackMode::idle:
        return "idle";
    case WalkmanPlaybackMode::automatic:
        return "automatic";
    case WalkmanPlaybackMode::word:
        return "word";
    case WalkmanPlaybackMode::sentence:
        return "sentence";
    }
    return "?";
}

const char *toText(WalkmanPlaybackPhase phase)
{
    switch (phase) {
    case WalkmanPlaybackPhase::idle:
        return "idle";
    case WalkmanPlaybackPhase::firstWord:
        return "firstWord";
    case WalkmanPlaybackPhase::syllable:
        return "syllable";
    case WalkmanPlaybackPhase::secondWord:
        return "secondWord";
    case WalkmanPlaybackPhase::letter:
        return "letter";
    case WalkmanPlaybackPhase::translation:
        return "translation";
    case WalkmanPlaybackPhase::sentence:
        return "sentence";
    }
    return "?";
}

} // namespace movra::features::wordbook::walkman
