#pragma once

// The spans of a hit's word with the typed text marked: every match of the
// trimmed key, case-insensitive and never overlapping, in the word's own
// letters. No key or no match: the word as one plain span.

#include <QString>

#include <vector>

namespace movra::features::wordbook {

struct WordSearchSpan
{
    QString text;
    bool highlighted = false;
    bool operator==(const WordSearchSpan &) const = default;
};

std::vector<WordSearchSpan> wordSearchHighlightSpans(const QString &word, const QString &searchKey);

} // namespace movra::features::wordbook
