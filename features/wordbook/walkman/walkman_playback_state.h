#pragma once

// What the walkman's player publishes: the word in play, the pass, the
// mode and phase, the syllable piece or letter sounding, and what is
// derived from the word for the accent in force.

#include "features/wordbook/data/models/reply_beans.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace movra::features::wordbook::walkman {

enum class WalkmanPlaybackMode { idle, automatic, word, sentence };

enum class WalkmanPlaybackPhase { idle, firstWord, syllable, secondWord, letter, translation, sentence };

// The three repeat choices of the settings sheet.
struct WalkmanPlayTimes
{
    int count;
    const char *label;

    static const std::array<WalkmanPlayTimes, 3> &all();
};

struct WalkmanPlaybackState
{
    int currentIndex = 0;
    int repeatCount = 1;
    int currentRepeat = 1;
    WalkmanPlaybackMode mode = WalkmanPlaybackMode::idle;
    WalkmanPlaybackPhase phase = WalkmanPlaybackPhase::idle;
    int currentSyllableIndex = -1;
    int currentLetterIndex = 0;
    std::optional<BookWordsWalkmanItemBean> currentWord;
    std::vector<BookUnitWordsSyllableSplitDataBean> syllables;
    std::optional<DialogueContentBean> sentence;

    bool operator==(const WalkmanPlaybackState &) const = default;
};

const char *toText(WalkmanPlaybackMode mode);
const char *toText(WalkmanPlaybackPhase phase);

} // namespace movra::features::wordbook::walkman
