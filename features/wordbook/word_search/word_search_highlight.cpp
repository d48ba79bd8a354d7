/*
 * Cuts a word into plain and highlighted spans by walking the matches from left to right.
 */
#include "features/wordbook/word_search/word_search_highlight.h"

namespace movra::features::wordbook {

std::vector<WordSearchSpan> wordSearchHighlightSpans(const QString &word, const QString &searchKey)
{
    const QString key = searchKey.trimmed().toLower();
    const QString lower = word.toLower();
    // An empty key would match with length 0, and the loop below would never advance.
    if (key.isEmpty() || !lower.contains(key))
        return {{word, false}};
    std::vector<WordSearchSpan> spans;
    qsizetype from = 0;
    // For "banana" and "an" this gives "b", "an" marked, "an" marked, and the rest "a" is added
    // after the loop.
    for (qsizetype at = lower.indexOf(key); at >= 0; at = lower.indexOf(key, from)) {
        if (at > from)
            spans.push_back({word.mid(from, at - from), false});
        spans.push_back({word.mid(at, key.size()), true});
        from = at + key.size();
    }
    if (from < word.size())
        spans.push_back({word.mid(from), false});
    return spans;
}

} // namespace movra::features::wordbook
