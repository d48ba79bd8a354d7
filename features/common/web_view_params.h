#pragma once

#include <QMap>
#include <QString>

namespace movra::features::common {

// What the web page does with calls from the page to the application.
enum class WebViewCallbackMode { disabled, customerService };

// The parameters of the web page ("/webview").
struct WebViewParams
{
    QString title;
    QString webviewUrl;
    WebViewCallbackMode callback = WebViewCallbackMode::disabled;

    bool operator==(const WebViewParams &) const = default;

    // "title" and "webviewUrl" (empty when missing); "callback" gives the
    // customer-service mode only when it is the integer 1.
    static WebViewParams fromQuery(const QMap<QString, QString> &query);
    // The query that fromQuery reads back; empty values are left out and the
    // callback is written only in the customer-service mode.
    QMap<QString, QString> toQuery() const;
};

} // namespace movra::features::common
