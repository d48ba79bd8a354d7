#pragma once

namespace movra::vanto_audio {

// What a sentence player does at the end of its text.
enum class PlayEndAction {
    replayCurrentSentence,
    restartFromFirst,
    requestChapterChange,
    stop,
};

// By loop mode: 1 whole book and 3 random ask for another chapter, 4 single
// sentence replays it, 5 single page starts over; any other stops.
constexpr PlayEndAction resolvePlayEndAction(int loopSelectId)
{
    switch (loopSelectId) {
    case 1:
    case 3:
        return PlayEndAction::requestChapterChange;
    case 4:
        return PlayEndAction::replayCurrentSentence;
    case 5:
        return PlayEndAction::restartFromFirst;
    default:
        return PlayEndAction::stop;
    }
}

} // namespace movra::vanto_audio
