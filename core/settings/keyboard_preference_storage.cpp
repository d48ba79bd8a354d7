/*
 * Passes the keyboard choices straight to and from AppStorage, leaving an absent key as nullopt so
 * that the caller picks the default.
 */
#include "core/settings/keyboard_preference_storage.h"

#include "core/storage/app_storage.h"

namespace movra::core {

namespace {
const QString kKeyboardType = QStringLiteral("keyboardType");
const QString kShowAllLetters = QStringLiteral("keyboardShowAllLetters");
} // namespace

std::optional<QString> KeyboardPreferenceStorage::keyboardType() { return AppStorage::getString(kKeyboardType); }
// The text is stored as given, without a check against the known names.
bool KeyboardPreferenceStorage::setKeyboardType(const QString &type) { return AppStorage::setString(kKeyboardType, type); }
std::optional<bool> KeyboardPreferenceStorage::showAllLetters() { return AppStorage::getBool(kShowAllLetters); }
bool KeyboardPreferenceStorage::setShowAllLetters(bool value) { return AppStorage::setBool(kShowAllLetters, value); }

} // namespace movra::core
