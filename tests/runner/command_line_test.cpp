/*
 * Checks the conversion of UTF-16 arguments to UTF-8 and the scaling of a window rectangle to
 * device pixels, mostly from tables of inputs and results. Broken text gives an empty string as a
 * whole, with no partial result or replacement character.
 */
#include "runner/command_line.h"
#include "runner/window_geometry.h"

#include <gtest/gtest.h>

namespace movra::runner {
namespace {

TEST(Utf8FromUtf16, ConvertsValidTextAndEmptiesBrokenText)
{
    struct Case
    {
        std::u16string text;
        std::string utf8;
    };
    // Some literals are split because a following "a" or "b" would be read as part of the hex
    // escape. The length 5 keeps the zero inside the input; without it the string would already
    // end there.
    const std::vector<Case> cases = {
        {u"", ""},
        {u"--route=/wordbook", "--route=/wordbook"},
        {u"单词", "\xE5\x8D\x95\xE8\xAF\x8D"},
        {u"\u00E9\u0800", "\xC3\xA9\xE0\xA0\x80"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},        // a surrogate pair
        {std::u16string(u"a\xD800" u"b", 3), ""},   // lone high surrogate
        {std::u16string(u"\xDC00" u"a", 2), ""},    // lone low surrogate
        {std::u16string(u"ab\xD83D", 3), ""},       // high surrogate at the end
        {std::u16string(u"ab\0cd", 5), "ab"},       // ends at the first zero
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8FromUtf16(c.text), c.utf8);
    EXPECT_EQ(utf8FromUtf16(static_cast<const char16_t *>(nullptr)), "");
    EXPECT_EQ(utf8FromUtf16(u"zero-terminated 词"), "zero-terminated \xE8\xAF\x8D");
}

TEST(Utf8FromUtf16, CutsTextAfterTheLimit)
{
    // The limit counts UTF-16 units; "x" is also one byte in UTF-8, so the sizes can be compared
    // directly.
    const std::u16string longText(kMaxArgumentUnits + 10, u'x');
    EXPECT_EQ(utf8FromUtf16(longText).size(), kMaxArgumentUnits);
    EXPECT_EQ(utf8FromUtf16(longText.c_str()).size(), kMaxArgumentUnits);
    // A pair split by the cut leaves a lone surrogate.
    std::u16string splitPair(kMaxArgumentUnits - 1, u'x');
    // The pair takes the last unit within the limit and the first one beyond it.
    splitPair += u"\U0001F600";
    EXPECT_EQ(utf8FromUtf16(splitPair), "");
}

TEST(ArgumentsWithoutProgramName, SkipsTheProgramAndKeepsPositions)
{
    EXPECT_TRUE(argumentsWithoutProgramName({}).empty());
    EXPECT_TRUE(argumentsWithoutProgramName({u"/opt/movra/movra"}).empty());
    // The broken argument stays as an empty string, so "--x" keeps its place.
    EXPECT_EQ(argumentsWithoutProgramName({u"movra", u"课本", std::u16string(u"\xD800", 1), u"--x"}),
              (std::vector<std::string>{"\xE8\xAF\xBE\xE6\x9C\xAC", "", "--x"}));
}

TEST(ScaleWindowGeometry, ScalesAndTruncates)
{
    struct Case
    {
        double scale;
        QRect device;
    };
    const std::vector<Case> cases = {
        {1.0, QRect(10, 10, 1280, 720)},
        {1.25, QRect(12, 12, 1600, 900)},
        {1.5, QRect(15, 15, 1920, 1080)},
        {1.75, QRect(17, 17, 2240, 1260)},
        {2.0, QRect(20, 20, 2560, 1440)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scaleWindowGeometry(QPoint(10, 10), QSize(1280, 720), c.scale), c.device) << c.scale;
    // -4.5 becomes -4, where rounding down would give -5; 10.5 becomes 10, 499.5 becomes 499 and
    // 1.5 becomes 1.
    EXPECT_EQ(scaleWindowGeometry(QPoint(-3, 7), QSize(333, 1), 1.5), QRect(-4, 10, 499, 1)); // toward zero
}

} // namespace
} // namespace movra::runner
