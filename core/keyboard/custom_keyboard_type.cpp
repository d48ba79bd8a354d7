/*
 * Translates the keyboard choice to and from its stored text. The system keyboard is stored as
 * "normal", so the texts must stay as they are for saved choices to be read back.
 */
#include "core/keyboard/custom_keyboard_type.h"

namespace movra::core {

QString keyboardTypeStorageText(CustomKeyboardType type)
{
    switch (type) {
    case CustomKeyboardType::system:
        return QStringLiteral("normal");
    case CustomKeyboardType::custom:
        return QStringLiteral("custom");
    case CustomKeyboardType::handwrite:
        return QStringLiteral("handwrite");
    }
    return QStringLiteral("normal");
}

CustomKeyboardType keyboardTypeFromStorage(const std::optional<QString> &stored, bool handwritingSupported)
{
    if (stored == QStringLiteral("normal"))
        return CustomKeyboardType::system;
    if (stored == QStringLiteral("handwrite"))
        return handwritingSupported ? CustomKeyboardType::handwrite : CustomKeyboardType::custom;
    // Reached for "custom", for no stored value and for unknown text.
    return CustomKeyboardType::custom;
}

} // namespace movra::core
