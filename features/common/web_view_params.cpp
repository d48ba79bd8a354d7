/*
 * Converts the web page's parameters to and from a query map, so that fromQuery() restores what
 * toQuery() wrote.
 */
#include "features/common/web_view_params.h"

namespace movra::features::common {

WebViewParams WebViewParams::fromQuery(const QMap<QString, QString> &query)
{
    WebViewParams params;
    params.title = query.value(QStringLiteral("title"));
    params.webviewUrl = query.value(QStringLiteral("webviewUrl"));
    bool ok = false;
    const qlonglong callback = query.value(QStringLiteral("callback")).toLongLong(&ok);
    // Text that is no number clears ok: "1" selects customer service, while "2", "x" and a missing
    // key give disabled.
    params.callback = ok && callback == 1 ? WebViewCallbackMode::customerService : WebViewCallbackMode::disabled;
    return params;
}

QMap<QString, QString> WebViewParams::toQuery() const
{
    QMap<QString, QString> query;
    // Leaving it out loses nothing, since a missing key reads back as an empty string.
    if (!title.isEmpty())
        query.insert(QStringLiteral("title"), title);
    if (!webviewUrl.isEmpty())
        query.insert(QStringLiteral("webviewUrl"), webviewUrl);
    if (callback == WebViewCallbackMode::customerService)
        query.insert(QStringLiteral("callback"), QStringLiteral("1"));
    return query;
}

} // namespace movra::features::common
