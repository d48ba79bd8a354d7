#pragma once

#include <qcoro/qcorotask.h>

namespace movra::router {
struct WebViewParams;
}

namespace movra::features::common {

// The web page. Its view is WebViewPage.qml (module Movra.Features.Common),
// the page of the routes "/webview" and "/account/user-agreement".
class WebViewPage
{
public:
    WebViewPage() = delete;

    // Opens the address in a separate web-view window; when that is not
    // possible, in the system browser. Answers true when one of them took
    // it; failures of the system launcher reach the caller. The callback
    // mode is not used on this path.
    static QCoro::Task<bool> push(router::WebViewParams params);
};

} // namespace movra::features::common
