#pragma once

// The two rules for comparing a typed answer with the expected one. Both
// accept any text and never fail.

#include <QString>

namespace movra::shared {

// Leading and trailing white space removed, then lower-cased.
QString normalizeSpellAnswer(const QString &text);
// Full-width forms (U+FF01 to U+FF5E) folded to ASCII; everything else kept.
QString foldFullWidth(const QString &text);

// Only letters and numbers count: spaces, apostrophes, hyphens and
// punctuation never matter ("Don't" equals "dont", "ice-cream" "ice cream").
QString normalizeAnswerForCompare(const QString &text);
bool isSameAnswer(const QString &a, const QString &b);

// White space never matters; typographic apostrophes and dashes count as
// "'" and "-", and all other punctuation counts ("ice-cream" differs from
// "ice cream", "Don’t" equals "don't").
QString normalizeCompleteAnswer(const QString &text);
bool isCompleteAnswer(const QString &a, const QString &b);

} // namespace movra::shared
