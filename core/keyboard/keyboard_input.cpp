/*
 * Turns one key press into a new text and caret without keeping state: the range is normalised
 * first, then replaced, removed or shortened by one unit.
 */
#include "core/keyboard/keyboard_input.h"

#include <algorithm>

namespace movra::core {

KeyboardEditResult applyKeyboardInput(const QString &input, KeyboardSelection selection, const QString &text)
{
    const int length = static_cast<int>(text.size());
    int start = length;
    int end = length;
    if (selection.start >= 0 && selection.end >= 0) {
        start = std::clamp(selection.start, 0, length);
        end = std::clamp(selection.end, 0, length);
    }
    // A selection made backwards is the same range.
    if (start > end)
        std::swap(start, end);

    if (!input.isEmpty()) {
        QString next = text;
        // For "abcd" with selection 3 to 1 and input "x", the range becomes 1 to 3, the text "axd"
        // and the caret 2.
        next.replace(start, end - start, input);
        return {start + static_cast<int>(input.size()), next};
    }
    if (start != end) {
        QString next = text;
        next.remove(start, end - start);
        return {start, next};
    }
    if (start == 0)
        return {0, text};
    QString next = text;
    next.remove(start - 1, 1);
    return {start - 1, next};
}

} // namespace movra::core
