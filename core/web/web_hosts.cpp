/*
 * Returns the build setting MOVRA_WEB_HOST as a string made at compile time.
 */
#include "core/web/web_hosts.h"

#include "web_build_settings.h"

namespace movra::core {

QString WebHosts::maker()
{
    return QStringLiteral(MOVRA_WEB_HOST);
}

} // namespace movra::core
