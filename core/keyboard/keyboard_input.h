#pragma once

// Text editing for the in-app keyboard. Offsets count UTF-16 code units.

#include <QString>

namespace movra::core {

struct KeyboardSelection
{
    int start = -1;
    int end = -1;
};

struct KeyboardEditResult
{
    int caret = 0;
    QString text;
    bool operator==(const KeyboardEditResult &) const = default;
};

// A non-empty input replaces the selection and puts the caret behind it; an
// empty input deletes the selection, or the one code unit before the caret.
// A selection with a negative start or end means the caret at the end of the
// text; offsets beyond the text are clamped, and a backward selection
// (start after end) is the same range.
KeyboardEditResult applyKeyboardInput(const QString &input, KeyboardSelection selection, const QString &text);

} // namespace movra::core
