/*
 * Saves the version type as an integer preference and passes on the store's answer.
 */
#include "core/device/attribution_storage.h"

#include "core/storage/app_storage.h"

namespace movra::core {

bool AttributionStorage::setVersionType(qint64 versionType)
{
    return AppStorage::setInt(QString::fromLatin1(kVersionTypeKey), versionType);
}

} // namespace movra::core
