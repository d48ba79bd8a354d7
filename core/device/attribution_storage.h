#pragma once

// The promotion version type the server gave for the advertising
// identifier, kept in the preferences under "versionType".

#include <QtGlobal>

namespace movra::core {

class AttributionStorage
{
public:
    static constexpr const char *kVersionTypeKey = "versionType";

    AttributionStorage() = delete;

    // Whether the store accepted the value.
    static bool setVersionType(qint64 versionType);
};

} // namespace movra::core
