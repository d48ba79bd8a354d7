/*
 * Maps three preferences onto AppStorage keys and settles the default for an absent key at each
 * read; AppStorage::init() must have run, or the calls throw.
 */
#include "core/settings/app_settings_storage.h"

#include "core/storage/app_storage.h"

namespace movra::core {

namespace {
const QString kShowBigWords = QStringLiteral("showBigWords");
const QString kForceLandscape = QStringLiteral("forceLandscape");
const QString kAppSkin = QStringLiteral("appSkin");
} // namespace

bool AppSettingsStorage::bigWordsEnabled() { return AppStorage::getBool(kShowBigWords).value_or(false); }
bool AppSettingsStorage::enableBigWords() { return AppStorage::setBool(kShowBigWords, true); }
// An absent key reads as false above, so removal is enough to switch off.
bool AppSettingsStorage::disableBigWords() { return AppStorage::remove(kShowBigWords); }

// A value of another type under this key throws AppStorageTypeError instead of reading as false.
bool AppSettingsStorage::landscapeEnabled() { return AppStorage::getBool(kForceLandscape).value_or(false); }
bool AppSettingsStorage::setLandscapeEnabled(bool value) { return AppStorage::setBool(kForceLandscape, value); }

AppSkin AppSettingsStorage::skin() { return appSkinFromName(AppStorage::getString(kAppSkin).value_or(QString())); }

} // namespace movra::core
