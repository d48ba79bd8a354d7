#pragma once

// Playback position to the word and sentence being spoken. Times are
// milliseconds from the start of the audio; punctuation words carry no
// meaningful timing.

#include <QString>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace movra::vanto_audio {

// Not empty, and no character in a-z, A-Z, 0-9 or U+4E00..U+9FA5.
bool isPunctuation(const QString &text);

// The index of the word to highlight at `positionMs`, or -1. The first word
// whose span holds the position wins; a position after a word's end keeps
// it lit while it is the last word or the next word has not begun. With
// `skipMissingTime` a word missing either time is passed over; without it a
// missing time counts as 0.
template<typename Word>
int findHighlightWordIndex(const std::vector<Word> &words, double positionMs,
                           const std::function<std::optional<double>(const Word &)> &beginOf,
                           const std::function<std::optional<double>(const Word &)> &endOf,
                           bool skipMissingTime = true)
{
    int answer = -1;
    const int count = int(words.size());
    for (int i = 0; i < count; ++i) {
        const std::optional<double> begin = beginOf(words[size_t(i)]);
        const std::optional<double> end = endOf(words[size_t(i)]);
        if (skipMissingTime && (!begin || !end))
            continue;
        const double from = begin.value_or(0);
        const double to = end.value_or(0);
        if (from <= positionMs && positionMs <= to)
            return i;
        if (positionMs > to) {
            if (i == count - 1) {
                answer = i;
            } else {
                const std::optional<double> nextBegin = beginOf(words[size_t(i + 1)]);
                if ((nextBegin || !skipMissingTime) && positionMs < nextBegin.value_or(0))
                    return i;
            }
        }
    }
    return answer;
}

// The index of the sentence whose start is the latest one not after the
// position, or -1. Missing, negative and non-finite starts are skipped;
// equal starts keep the earlier sentence.
int locateSentenceIndex(const std::vector<std::optional<double>> &startTimesMs, double positionMs);

} // namespace movra::vanto_audio
