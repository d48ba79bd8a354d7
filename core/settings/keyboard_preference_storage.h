#pragma once

#include <QString>
#include <optional>

namespace movra::core {

// The in-app keyboard's stored choices.
class KeyboardPreferenceStorage
{
public:
    KeyboardPreferenceStorage() = delete;

    // "keyboardType": "normal", "custom" or "handwrite"; none when absent.
    static std::optional<QString> keyboardType();
    static bool setKeyboardType(const QString &type);

    // "keyboardShowAllLetters"; none when absent.
    static std::optional<bool> showAllLetters();
    static bool setShowAllLetters(bool value);
};

} // namespace movra::core
