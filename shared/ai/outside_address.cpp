/*
 * Parses a server-given address and applies the core address rule to it, with loopback permitted
 * by the build or by the caller.
 */
#include "shared/ai/outside_address.h"

#include "shared/ai/service_errors.h"
#include "core/outside_address/outside_address_rule.h"

namespace movra::shared {

OutsideAddressPolicy OutsideAddressPolicy::ofBuild()
{
    return OutsideAddressPolicy{.allowLoopback = core::buildAllowsLoopbackHttp()};
}

bool OutsideAddressPolicy::accepts(const QUrl &url) const { return core::isAllowedServerAddress(url, allowLoopback); }

QUrl OutsideAddressPolicy::check(const QString &address) const
{
    // Strict mode turns malformed text into an invalid URL instead of correcting it.
    const QUrl url(address, QUrl::StrictMode);
    if (!accepts(url))
        throw StateError(QStringLiteral("refused server-given address %1://%2")
                             .arg(url.scheme(), url.host()));
    return url;
}

} // namespace movra::shared
