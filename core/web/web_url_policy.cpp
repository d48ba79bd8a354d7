/*
 * Tests an address against a short list of schemes; whatever is not listed is refused, as is an
 * invalid URL.
 */
#include "core/web/web_url_policy.h"

namespace movra::core {

namespace {

bool hasHost(const QUrl &url)
{
    return !url.host().isEmpty();
}

} // namespace

bool WebUrlPolicy::allowsWebView(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return hasHost(url);
    return scheme == QLatin1String("qrc");
}

bool WebUrlPolicy::allowsLauncher(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return hasHost(url);
    // A mailto address has no host, so its path, the recipient, is required: "mailto:?subject=x"
    // is refused.
    return scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

} // namespace movra::core
