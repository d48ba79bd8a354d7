/*
 * Turns build-time macros into the environment, the API base address and static resource
 * addresses.
 */
#include "core/config/app_config.h"

#include "app_build_settings.h"

namespace movra::core {

AppEnv AppConfig::env()
{
    static const AppEnv value = appEnvFromValue(QStringLiteral(MOVRA_BUILD_ENV));
    return value;
}

bool AppConfig::isProduction()
{
    return env() == AppEnv::product;
}

QString AppConfig::baseUrl()
{
    const QString override = QStringLiteral(MOVRA_BUILD_API_BASE_URL_OVERRIDE);
    return override.isEmpty() ? configuredHost(env()) : override;
}

QString AppConfig::configuredHost(AppEnv env)
{
    return env == AppEnv::product ? QStringLiteral(MOVRA_BUILD_API_BASE_URL_PRODUCT)
                                  : QStringLiteral(MOVRA_BUILD_API_BASE_URL_DEVELOP);
}

QString staticResourceUrl()
{
    return QStringLiteral(MOVRA_BUILD_STATIC_RESOURCE_BASE_URL);
}

QString staticResourceUrl(const QString &file, std::optional<QString> host)
{
    QString base = host ? std::move(*host) : staticResourceUrl();
    // A host given as "h//" becomes "h", so "a.png" yields "h/app/static/a.png"; a host of slashes
    // only becomes empty and yields an empty address.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/app/static/") + file;
}

} // namespace movra::core
