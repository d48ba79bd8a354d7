/*
 * Compares a typed spelling with the word and filters what stays in the answer field.
 * formatSpellEdit walks the text by code point, keeps what isAllowedSpellCodePoint accepts and,
 * only when something was dropped, maps both selection ends onto the shorter text. The comparison
 * does not rely on the filter having run.
 */
#include "features/wordbook/spell_exercise/spell_answer.h"

#include "shared/utils/answer_compare.h"

#include <algorithm>

namespace movra::features::wordbook::spell_exercise {

namespace {

// The code point starting at `at` and its length in units.
std::pair<char32_t, int> spellCodePointAt(const QString &text, int at)
{
    const QChar high = text.at(at);
    if (high.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(high, text.at(at + 1)), 2};
    // A lone surrogate comes back as its own value, which lies outside the allowed ranges, so the
    // filter drops it.
    return {high.unicode(), 1};
}

int spellMapOffset(const QString &text, int offset, int filteredLength)
{
    if (offset < 0)
        return filteredLength;
    // Counts only the kept units before the offset: in "a b" offset 3 becomes 2, because the space
    // is gone.
    int allowed = 0;
    for (int at = 0; at < text.size();) {
        if (at >= offset)
            break;
        const auto [codePoint, units] = spellCodePointAt(text, at);
        if (isAllowedSpellCodePoint(codePoint))
            allowed += units;
        at += units;
    }
    return std::clamp(allowed, 0, filteredLength);
}

} // namespace

bool isSameSpellAnswer(const QString &answer, const QString &word)
{
    return shared::isSameAnswer(answer, word);
}

bool isAllowedSpellCodePoint(char32_t c)
{
    return (c >= 0x21 && c <= 0x7E) || (c >= 0xA1 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
}

SpellEditValue formatSpellEdit(const SpellEditValue &edit)
{
    QString filtered;
    bool rejected = false;
    for (int at = 0; at < edit.text.size();) {
        const auto [codePoint, units] = spellCodePointAt(edit.text, at);
        if (isAllowedSpellCodePoint(codePoint))
            filtered.append(edit.text.mid(at, units));
        else
            rejected = true;
        at += units;
    }
    // With nothing dropped the composing range survives too, so an input method can go on
    // composing.
    if (!rejected)
        return edit;
    const int length = static_cast<int>(filtered.size());
    return SpellEditValue{filtered, spellMapOffset(edit.text, edit.selectionBase, length),
                          spellMapOffset(edit.text, edit.selectionExtent, length), -1, -1};
}

} // namespace movra::features::wordbook::spell_exercise
