#pragma once

#include <QString>

#include <optional>

namespace movra::core {

// The device values every API request carries in its headers.
struct AppRequestDeviceInfo
{
    int phoneType = 0;
    QString version;
    QString deviceId;
    std::optional<QString> brand;

    bool operator==(const AppRequestDeviceInfo &) const = default;
};

} // namespace movra::core
