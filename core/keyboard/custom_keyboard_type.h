#pragma once

#include <QString>
#include <optional>

namespace movra::core {

// How an answer is typed: the platform's text input, the in-app letter
// keyboard or the handwriting pad.
enum class CustomKeyboardType { system, custom, handwrite };

// The stored text of a type: "normal", "custom" or "handwrite".
QString keyboardTypeStorageText(CustomKeyboardType type);

// "normal" is system; "handwrite" is handwrite while handwriting is
// supported, else custom; anything else (nothing stored included) is custom.
CustomKeyboardType keyboardTypeFromStorage(const std::optional<QString> &stored, bool handwritingSupported);

} // namespace movra::core
