/*
 * Two tables of answer pairs pin down the two comparisons. isSameAnswer looks at letters and
 * numbers alone, while isCompleteAnswer drops white space but still requires the same punctuation.
 */
#include "shared/utils/answer_compare.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

struct Pair
{
    const char *a;
    const char *b;
    bool same;
};

TEST(AnswerCompare, SameAnswerCountsOnlyLettersAndNumbers)
{
    // Full-width characters match their ASCII forms and case is ignored, but an accent counts, so
    // café is not cafe. An empty answer equals "..." because nothing is left of either.
    const Pair cases[] = {
        {"Don't", "dont", true},
        {"ｃａｔ", "cat", true},
        {"ice-cream", "ice cream", true},
        {"  Hello, World! ", "helloworld", true},
        {"Ｂ２", "b2", true},
        {"café", "cafe", false},
        {"苹果", "苹 果", true},
        {"cat", "cats", false},
        {"", "...", true},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(isSameAnswer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(AnswerCompare, CompleteAnswerKeepsPunctuationButNotSpaces)
{
    // The curly apostrophe and U+00B4 count as ', the em dash and U+2212 as a hyphen.
    const Pair cases[] = {
        {"ice-cream", "ice cream", false},
        {"Don\u2019t", "don't", true},
        {"a b", "ab", true},
        {"ice\u2014cream", "ice-cream", true},
        {"rock\u2212n\u00B4roll", "rock-n'roll", true},
        {"ＯＫ！", "ok!", true},
        {"Hello.", "hello", false},
        {"don't", "dont", false},
        {"tab\tand\u3000wide", "tabandwide", true},
    };
    for (const Pair &c : cases)
        EXPECT_EQ(isCompleteAnswer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

} // namespace
} // namespace movra::shared
