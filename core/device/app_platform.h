#pragma once

#include <QString>

namespace movra::core {

// Platform facts fixed at build time.
class AppPlatform
{
public:
    AppPlatform() = delete;

    // This build runs on the desktop.
    static constexpr bool isDesktop() { return true; }
    // The build's distribution brand when one is set, else `fallback`. No
    // brand is set in this build.
    static QString appBrand(const QString &fallback = QStringLiteral("other"));
    // The platform text of reports and version checks: "windows" (the
    // desktop platform the server knows).
    static QString platformName();
    // The phone type of API requests: 3 (desktop).
    static constexpr int phoneType() { return 3; }
};

} // namespace movra::core
