/*
 * Opens an address in a window of the installed runtime, once the runtime is available and the
 * policy allows the address. Exceptions are logged and answered with false.
 */
#include "core/web/desktop_web_view.h"

#include "core/web/web_url_policy.h"
#include "core/web/web_view_runtime.h"

#include <QLoggingCategory>
#include <QUrl>

namespace movra::core {

Q_LOGGING_CATEGORY(lcDesktopWebView, "movra.web")

QCoro::Task<bool> DesktopWebView::open(QString title, QString address)
{
    try {
        WebViewRuntime *runtime = WebViewRuntime::instance();
        if (!runtime || !runtime->isAvailable())
            co_return false;
        // Strict parsing does not repair a malformed address, so stray outer spaces are trimmed
        // first.
        const QUrl url(address.trimmed(), QUrl::StrictMode);
        if (!WebUrlPolicy::allowsWebView(url))
            co_return false;
        co_return runtime->openWindow(title, url);
    } catch (const std::exception &error) {
        qCWarning(lcDesktopWebView, "The web-view window failed: %s", error.what());
    } catch (...) {
        qCWarning(lcDesktopWebView, "The web-view window failed");
    }
    co_return false;
}

} // namespace movra::core
