/*
 * Decides which words are dictation blanks; the two sentence checks both build on isSpaceWord, so
 * they agree on what a blank is.
 */
#include "features/sentence/data/models/dictation_space_word.h"

#include <algorithm>

namespace movra::features::sentence {

bool isSpaceWord(const shared::SentenceTextWordBean &word)
{
    if (word.underLine.value_or(0) != 1)
        return false;
    // A marked word without text still counts as a blank, because none_of is true for an empty
    // string.
    const QString text = word.words.value_or(QString());
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool sentenceHasSpace(const std::vector<shared::SentenceTextWordBean> &words)
{
    return std::any_of(words.begin(), words.end(), isSpaceWord);
}

bool sentenceAllSpacesRight(const std::vector<shared::SentenceTextWordBean> &words,
                            const std::function<bool(int)> &isRight)
{
    bool seen = false;
    for (int i = 0; i < int(words.size()); ++i) {
        if (!isSpaceWord(words[size_t(i)]))
            continue;
        seen = true;
        // The index counts ordinary words too: with blanks at positions 1 and 3 of four words,
        // isRight gets 1 and 3.
        if (!isRight(i))
            return false;
    }
    return seen;
}

} // namespace movra::features::sentence
