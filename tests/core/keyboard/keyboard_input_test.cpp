#include "core/keyboard/keyboard_input.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

TEST(ApplyKeyboardInput, InsertsReplacesAndDeletes)
{
    const struct
    {
        const char *input;
        KeyboardSelection selection;
        const char *text;
        KeyboardEditResult expected;
    } cases[] = {
        {"", {-1, -1}, "ab", {1, "a"}},     // invalid selection: caret at the end, delete before it
        {"", {0, 0}, "ab", {0, "ab"}},      // nothing before the caret
        {"", {0, 2}, "ab", {0, ""}},        // a range is removed
        {"x", {1, 1}, "ab", {2, "axb"}},    // insert at the caret
        {"xy", {0, 1}, "ab", {2, "xyb"}},   // replace a range
        {"c", {5, 9}, "ab", {3, "abc"}},    // offsets clamped to the text
        {"z", {2, 0}, "abc", {1, "zc"}},    // a backward selection is the same range
        {"", {-1, 3}, "", {0, ""}},         // empty text stays empty
        {"!", {-1, 0}, "hi", {3, "hi!"}},   // append at the end
    };
    for (const auto &c : cases) {
        const KeyboardEditResult result =
            applyKeyboardInput(QString::fromUtf8(c.input), c.selection, QString::fromUtf8(c.text));
        EXPECT_EQ(result.caret, c.expected.caret) << c.input << " into " << c.text;
        EXPECT_EQ(result.text, c.expected.text) << c.input << " into " << c.text;
    }
}

} // namespace
} // namespace movra::core
