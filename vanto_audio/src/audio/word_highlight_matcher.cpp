/*
 * Stateless helpers that classify a piece of text and find the sentence whose start was passed
 * last.
 */
#include "vanto_audio/src/audio/word_highlight_matcher.h"

namespace movra::vanto_audio {

bool isPunctuation(const QString &text)
{
    if (text.isEmpty())
        return false;
    // One ASCII letter, digit or character from U+4E00 to U+9FA5 settles it; anything else counts
    // as punctuation, even a space or an accented letter.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latinOrDigit = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        const bool han = u >= 0x4E00 && u <= 0x9FA5;
        if (latinOrDigit || han)
            return false;
    }
    return true;
}

int locateSentenceIndex(const std::vector<std::optional<double>> &startTimesMs, double positionMs)
{
    if (!std::isfinite(positionMs))
        return -1;
    double bestStart = -1;
    int bestIndex = -1;
    // Starts need no order, and equal ones keep the first index: {0, none, 1200, 1200} at 1500
    // gives 2.
    for (int i = 0; i < int(startTimesMs.size()); ++i) {
        const std::optional<double> &start = startTimesMs[size_t(i)];
        if (!start || !std::isfinite(*start) || *start < 0 || *start > positionMs || *start <= bestStart)
            continue;
        bestStart = *start;
        bestIndex = i;
    }
    return bestIndex;
}

} // namespace movra::vanto_audio
