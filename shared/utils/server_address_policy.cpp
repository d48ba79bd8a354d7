/*
 * Admits a URL as a server address only when it is absolute, names a host and carries no user
 * info; loopback hosts then follow the caller's flag and others need https.
 */
#include "shared/utils/server_address_policy.h"

#include "core/config/app_config.h"

#include <QHostAddress>

namespace movra::shared {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name that is no IP literal gives a null address and counts as not loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isAllowedServerAddress(const QUrl &url, bool allowLoopbackHttp)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    if (isLoopbackHost(url.host()))
        return allowLoopbackHttp;
    return scheme == QLatin1String("https");
}

bool buildAllowsLoopbackHttp()
{
    return core::AppConfig::env() == core::AppEnv::develop;
}

} // namespace movra::shared
