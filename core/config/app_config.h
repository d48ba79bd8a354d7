#pragma once

// Facts derived from the build environment. The values come from the build
// settings MOVRA_ENV, MOVRA_API_BASE_URL_PRODUCT, MOVRA_API_BASE_URL_DEVELOP,
// MOVRA_API_BASE_URL (an override for this build, e.g. the local API
// stand-in) and MOVRA_STATIC_RESOURCE_BASE_URL; CMake rejects API hosts that
// are not https (plain http only to loopback in develop builds) or that do
// not end in "/".

#include "core/config/app_env.h"

#include <QString>

#include <optional>

namespace movra::core {

class AppConfig
{
public:
    AppConfig() = delete;

    // The environment the library was built for.
    static AppEnv env();
    static bool isProduction();
    // The API base address of this build, ending in "/"; API paths such as
    // "bookV2/getAllConfigData" are relative to it. The override when one is
    // set, otherwise the configured host of env().
    static QString baseUrl();
    // The configured host of an environment: production for product, the
    // test host for develop (without the override).
    static QString configuredHost(AppEnv env);
};

// The static resource host of this build (it serves "/app/static/<file>"),
// without a trailing slash; empty when the build has none.
QString staticResourceUrl();

// The address of a file the static resource host serves ("course-empty.png"
// gives "<host>/app/static/course-empty.png"), on `host` when one is given
// (trailing slashes dropped), else on the build's; empty without a host.
QString staticResourceUrl(const QString &file, std::optional<QString> host = std::nullopt);

} // namespace movra::core
