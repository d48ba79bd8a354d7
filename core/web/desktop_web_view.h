#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::core {

// Web pages in a separate desktop window, through the installed
// WebViewRuntime.
class DesktopWebView
{
public:
    DesktopWebView() = delete;

    // Opens `address` in a new window titled `title` and answers true.
    // Never throws: no runtime, an address a web view may not show (only
    // https and the application's own pages), or a window that cannot be
    // created all answer false, so callers can fall back to the browser.
    static QCoro::Task<bool> open(QString title, QString address);
};

} // namespace movra::core
