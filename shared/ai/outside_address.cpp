#include "shared/ai/outside_address.h"

#include "core/config/app_config.h"
#include "shared/ai/service_errors.h"

#include <QHostAddress>

namespace movra::shared {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

OutsideAddressPolicy OutsideAddressPolicy::ofBuild()
{
    return OutsideAddressPolicy{.allowLoopback = !core::AppConfig::isProduction()};
}

bool OutsideAddressPolicy::accepts(const QUrl &url) const
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        return false;
    const bool loopback = isLoopbackHost(url.host());
    if (loopback)
        return allowLoopback;
    return scheme == u"https";
}

QUrl OutsideAddressPolicy::check(const QString &address) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!accepts(url))
        throw StateError(QStringLiteral("refused server-given address %1://%2")
                             .arg(url.scheme(), url.host()));
    return url;
}

} // namespace movra::shared
