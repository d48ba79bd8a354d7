/*
 * Keeps two account settings as integers in the app storage and reads them back as enums. Reads go
 * through one helper that accepts integers alone, so a missing value or one of another type falls
 * to the default.
 */
#include "core/config/parental_control_storage.h"

#include "core/storage/app_storage.h"

#include <variant>

namespace movra::core {

namespace {

const QString kControlTypeKey = QStringLiteral("controlType");
const QString kStudyJsonKey = QStringLiteral("studyJson");

// The stored integer; none when missing or stored with another type.
std::optional<qint64> storedInt(const QString &key)
{
    const auto value = AppStorage::get(key);
    if (!value)
        return std::nullopt;
    if (const auto *number = std::get_if<qint64>(&*value))
        return *number;
    return std::nullopt;
}

} // namespace

ParentalControlType ParentalControlStorage::type()
{
    // An empty optional does not equal 1, so a missing value needs no separate check.
    return storedInt(kControlTypeKey) == 1 ? ParentalControlType::enabled : ParentalControlType::disabled;
}

StudyLearnMode ParentalControlStorage::learnMode()
{
    return storedInt(kStudyJsonKey) == 1 ? StudyLearnMode::afterSteps : StudyLearnMode::immediate;
}

bool ParentalControlStorage::saveType(ParentalControlType type)
{
    return AppStorage::setInt(kControlTypeKey, type == ParentalControlType::enabled ? 1 : 0);
}

bool ParentalControlStorage::saveStudyJson(qint64 value)
{
    return AppStorage::setInt(kStudyJsonKey, value);
}

bool ParentalControlStorage::saveFromUserInfo(std::optional<qint64> parentalStatus,
                                              std::optional<qint64> studyJson)
{
    // Status 3 is stored as 1, so 3 with no study value writes 1 and 0. Both writes run before
    // their results are combined; a failed first write does not skip the second.
    const bool typeSaved =
        saveType(parentalStatus == 3 ? ParentalControlType::enabled : ParentalControlType::disabled);
    const bool studySaved = saveStudyJson(studyJson.value_or(0));
    return typeSaved && studySaved;
}

} // namespace movra::core
