#pragma once

#include <QString>

namespace movra::core {

// The installed program: name, package name, version ("8.0.5") and build
// number ("2026102902"). Missing information reads as empty texts.
struct AppPackageInfo
{
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;

    bool operator==(const AppPackageInfo &) const = default;
};

} // namespace movra::core
