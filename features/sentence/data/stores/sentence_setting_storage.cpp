/*
 * Reads and writes the sentence area's settings in the app storage. Three settings are texts under
 * fixed keys, passed through without parsing, so callers do the JSON work. Menu visibility is a
 * flag under a key the caller supplies. Setters hand back the storage's own result.
 */
#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "core/storage/app_storage.h"

namespace movra::features::sentence {

using core::AppStorage;

std::optional<QString> SentenceSettingStorage::menuSetting()
{
    return AppStorage::getString(QString::fromLatin1(kMenuSettingKey));
}

bool SentenceSettingStorage::setMenuSetting(const QString &json)
{
    return AppStorage::setString(QString::fromLatin1(kMenuSettingKey), json);
}

std::optional<QString> SentenceSettingStorage::score()
{
    return AppStorage::getString(QString::fromLatin1(kScoreKey));
}

bool SentenceSettingStorage::setScore(const QString &json)
{
    return AppStorage::setString(QString::fromLatin1(kScoreKey), json);
}

std::optional<QString> SentenceSettingStorage::readingSetting()
{
    return AppStorage::getString(QString::fromLatin1(kReadingSettingKey));
}

bool SentenceSettingStorage::setReadingSetting(const QString &json)
{
    return AppStorage::setString(QString::fromLatin1(kReadingSettingKey), json);
}

bool SentenceSettingStorage::getMenuVisible(const QString &key)
{
    // Without a stored value the menu counts as visible; only a stored false hides it.
    return AppStorage::getBool(key).value_or(true);
}

bool SentenceSettingStorage::setMenuVisible(const QString &key, bool visible)
{
    // The key is used as given, so it must differ from the three fixed keys.
    return AppStorage::setBool(key, visible);
}

} // namespace movra::features::sentence
