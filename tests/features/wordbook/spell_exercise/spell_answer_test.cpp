// When a typed answer is the word, and the answer field's filter: the
// three allowed ranges, selections mapped per code point, the composing
// range kept only for an edit without a rejected character.

#include "features/wordbook/spell_exercise/spell_answer.h"

#include "shared/utils/answer_compare.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::spell_exercise {
namespace {

// Case, full-width forms, spaces and punctuation do not count; accents and missing letters do.
// "Ice cream" and "ice-cream" both come down to "icecream", while "cafe" stays apart from "café".
// Two texts with nothing left after normalising are equal, so "?!" matches "…".
TEST(SpellAnswerTest, SameAnswerAfterNormalising)
{
    const struct
    {
        const char *answer;
        const char *word;
        bool same;
    } rows[] = {
        {"Ice cream", "ice-cream", true},
        {"tshirt", "T-shirt", true},
        {"mr", "Mr.", true},
        {"ｓｃｈｏｏｌ", "school", true},
        {"ＳＣＨＯＯＬ", "school", true}, // U+FF33...: lower-cased, then folded
        {"Ａ", "a", true},               // U+FF21
        {"cafe", "café", false},
        {" ,.- ", "", true}, // only spaces and punctuation: the empty text
        {"?!", "…", true},
        {"学校", "学校", true},
        {"egg", "eggs", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        EXPECT_EQ(isSameSpellAnswer(QString::fromUtf8(row.answer), QString::fromUtf8(row.word)), row.same);
    }
    // The shared normaliser on its own: full-width letters and digits fold to their plain forms,
    // capitals are lowered and the hyphen goes.
    EXPECT_EQ(shared::normalizeAnswerForCompare(QStringLiteral("ＡＢ-c１")), QStringLiteral("abc1"));
}

TEST(SpellAnswerTest, FilterKeepsLatinAndMapsTheCaret)
{
    // Offsets count UTF-16 units, and -1 for both composing ends stands for no composing range.
    const auto edit = [](const QString &text, int base, int extent, int composingStart = -1, int composingEnd = -1) {
        return SpellEditValue{text, base, extent, composingStart, composingEnd};
    };
    const QString emoji = QString::fromUtf8("😀");
    // An offset maps to the number of units kept before it. In "a b c" the selection 5 to 1
    // becomes 3 to 1, since three letters stand before 5 and one before 1. The pasted row is 10
    // units long, so its 11 is clamped first and lands at 6, the end of "Icats!".
    const struct
    {
        const char *name;
        SpellEditValue in;
        SpellEditValue out;
    } rows[] = {
        {"a space after ab", edit("ab ", 3, 3), edit("ab", 2, 2)},
        {"a space between", edit("a b", 2, 2), edit("ab", 1, 1)},
        {"pasted Chinese", edit(QString::fromUtf8("I 喜欢 cats!"), 11, 11), edit("Icats!", 6, 6)},
        {"an emoji counts two units", edit(QStringLiteral("a") + emoji + QStringLiteral("b"), 3, 3), edit("ab", 1, 1)},
        {"the caret inside the emoji", edit(QStringLiteral("a") + emoji + QStringLiteral("b"), 2, 2), edit("ab", 1, 1)},
        {"a selection keeps its order", edit("a b c", 5, 1), edit("abc", 3, 1)},
        {"negative offsets go to the end", edit("a b", -1, -1), edit("ab", 2, 2)},
        {"past the end is clamped", edit("a b", 9, 9), edit("ab", 2, 2)},
        {"a line break", edit("ab\n", 3, 3), edit("ab", 2, 2)},
        {"the no-break space", edit(QString::fromUtf8("a\u00a0b"), 3, 3), edit("ab", 2, 2)},
        {"a rejected edit drops the composing range", edit("a b", 3, 3, 0, 3), edit("ab", 2, 2)},
        {"accents and ß pass with their composing range", edit(QString::fromUtf8("éßñ"), 3, 3, 0, 3),
         edit(QString::fromUtf8("éßñ"), 3, 3, 0, 3)},
        {"Latin Extended Additional passes", edit(QString::fromUtf8("ẞỳ-'."), 5, 5), edit(QString::fromUtf8("ẞỳ-'."), 5, 5)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatSpellEdit(row.in), row.out)
            << formatSpellEdit(row.in).text.toStdString() << " " << formatSpellEdit(row.in).selectionBase;
    }
    // The first and last code point of each allowed range.
    for (const char32_t allowed : {U'!', U'~', U'\u00a1', U'\u024f', U'\u1e00', U'\u1eff'})
        EXPECT_TRUE(isAllowedSpellCodePoint(allowed)) << static_cast<unsigned>(allowed);
    // Mostly the direct neighbours of those ends: the space before '!', U+007F after '~', U+00A0
    // before U+00A1. The full-width U+FF41 is refused here although the answer comparison would
    // fold it.
    for (const char32_t rejected : {U' ', U'\u00a0', U'\u007f', U'\u0250', U'\u1f00', U'\uff41', U'\U0001F600'})
        EXPECT_FALSE(isAllowedSpellCodePoint(rejected)) << static_cast<unsigned>(rejected);
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
