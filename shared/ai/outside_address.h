#pragma once

#include <QString>
#include <QUrl>

namespace movra::shared {

// The rule for addresses that the API server hands out (AI endpoints,
// recognition and evaluation uploads): https only; loopback hosts (plain
// http too) only where allowed, which the build allows in develop builds.
struct OutsideAddressPolicy
{
    bool allowLoopback = false;

    // Loopback allowed in develop builds, refused in product builds.
    static OutsideAddressPolicy ofBuild();

    // The parsed address, or StateError when the rule refuses it. The error
    // names the scheme and host only, never the path or query.
    QUrl check(const QString &address) const;
    bool accepts(const QUrl &url) const;
};

} // namespace movra::shared
