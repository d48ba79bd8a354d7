#pragma once

// When a typed answer counts as the word, and what the answer field lets
// through.

#include <QString>

namespace movra::features::wordbook::spell_exercise {

// Equal after shared::normalizeAnswerForCompare: case, full-width forms,
// spaces and punctuation do not matter; accents do.
bool isSameSpellAnswer(const QString &answer, const QString &word);

// An edit of the answer field: offsets in UTF-16 units; -1 for no
// selection or no composing range.
struct SpellEditValue
{
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    int composingStart = -1;
    int composingEnd = -1;

    bool operator==(const SpellEditValue &) const = default;
};

// Printable ASCII without the space, Latin-1 letters and signs without the
// no-break space, Latin Extended-A and B, Latin Extended Additional.
bool isAllowedSpellCodePoint(char32_t codePoint);

// The edit unchanged when every code point is allowed; otherwise the
// allowed code points with the selection mapped onto them (a negative
// offset to the end) and no composing range.
SpellEditValue formatSpellEdit(const SpellEditValue &edit);

} // namespace movra::features::wordbook::spell_exercise
