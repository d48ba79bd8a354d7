#pragma once

#include <QString>
#include <QUrl>

#include <memory>

namespace movra::core {

// The platform's web-view runtime for separate desktop windows. The
// application installs one at start (QmlWebViewRuntime); without one no
// window opens.
class WebViewRuntime
{
public:
    virtual ~WebViewRuntime();

    // Whether web-view windows can be created on this machine.
    virtual bool isAvailable() = 0;
    // Opens a separate top-level window of 1280 x 720 showing `url`; false
    // when the window cannot be created.
    virtual bool openWindow(const QString &title, const QUrl &url) = 0;

    // The installed runtime; null when none is.
    static WebViewRuntime *instance();
    static void setInstance(std::shared_ptr<WebViewRuntime> runtime);
};

} // namespace movra::core
