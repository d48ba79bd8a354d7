#pragma once

#include <QUrl>

namespace movra::core {

// Which addresses the application hands on. Addresses often come from the
// server, so the rules are strict: web views show https pages and the
// application's own pages (qrc:) only, and the system launcher gets http,
// https and mailto only (a file: or custom-scheme address could start a
// local program).
class WebUrlPolicy
{
public:
    WebUrlPolicy() = delete;

    static bool allowsWebView(const QUrl &url);
    static bool allowsLauncher(const QUrl &url);
};

} // namespace movra::core
