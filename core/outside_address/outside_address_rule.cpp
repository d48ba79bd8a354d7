/*
 * Decides which addresses may be used, from the URL text alone. Both public checks first demand an
 * absolute http or https URL with a host and no user info, then treat loopback hosts apart; after
 * that, service addresses must already be https, while media addresses are upgraded.
 */
#include "core/outside_address/outside_address_rule.h"

#include "core/config/app_config.h"

#include <QHostAddress>

namespace movra::core {

namespace {

bool isLoopbackAddressHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name that is not an IP literal gives a null address and so counts as not loopback; no
    // name lookup takes place.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isWebAddressWithHost(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

} // namespace

bool isAllowedServerAddress(const QUrl &url, bool allowLoopbackHttp)
{
    if (!isWebAddressWithHost(url))
        return false;
    // Loopback is settled before the scheme, so even https to localhost needs the flag.
    if (isLoopbackAddressHost(url.host()))
        return allowLoopbackHttp;
    return url.scheme().toLower() == QLatin1String("https");
}

std::optional<QUrl> mediaFetchAddress(const QUrl &url, bool allowLoopbackHttp)
{
    if (!isWebAddressWithHost(url))
        return std::nullopt;
    if (isLoopbackAddressHost(url.host())) {
        if (!allowLoopbackHttp)
            return std::nullopt;
        return url;
    }
    QUrl secure = url;
    if (secure.scheme().toLower() == QLatin1String("http")) {
        secure.setScheme(QStringLiteral("https"));
        if (secure.port() == 80)
            secure.setPort(-1);
    }
    return secure;
}

bool buildAllowsLoopbackHttp()
{
    return AppConfig::env() == AppEnv::develop;
}

} // namespace movra::core
