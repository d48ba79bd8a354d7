/*
 * Passes each preference on to the application's key-value store under its own key; nothing is
 * checked, converted or remembered here.
 */
#include "features/reading/data/stores/reading_storage.h"

#include "core/storage/app_storage.h"

namespace movra::features::reading {

namespace {

// The keys are plain ASCII literals, so the Latin-1 conversion gives them unchanged.
QString keyOf(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

std::optional<QString> ReadingStorage::gradeText()
{
    return core::AppStorage::getString(keyOf(kGradeText));
}

bool ReadingStorage::setGradeText(const QString &key)
{
    return core::AppStorage::setString(keyOf(kGradeText), key);
}

std::optional<QString> ReadingStorage::gradeBook()
{
    return core::AppStorage::getString(keyOf(kGradeBook));
}

bool ReadingStorage::setGradeBook(const QString &kindId)
{
    return core::AppStorage::setString(keyOf(kGradeBook), kindId);
}

// Removes the key instead of storing an empty text, so gradeBook() then answers nothing rather
// than an empty id.
bool ReadingStorage::clearGradeBook()
{
    return core::AppStorage::remove(keyOf(kGradeBook));
}

std::optional<QString> ReadingStorage::preStudyCourseId()
{
    return core::AppStorage::getString(keyOf(kPreStudyCourseId));
}

bool ReadingStorage::setPreStudyCourseId(const QString &json)
{
    return core::AppStorage::setString(keyOf(kPreStudyCourseId), json);
}

} // namespace movra::features::reading
