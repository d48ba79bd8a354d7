#pragma once

#include "core/web/web_view_runtime.h"

#include <QPointer>

#include <optional>

class QQmlEngine;

namespace movra::core {

// The web-view runtime over QtWebEngine's QML module. It is available when
// the module loads and the program shared its OpenGL contexts before the
// application object was made (which QtWebEngine needs); the module is
// loaded by the first question, not at start. Windows delete themselves
// when closed.
class QmlWebViewRuntime final : public WebViewRuntime
{
public:
    explicit QmlWebViewRuntime(QQmlEngine &engine);

    bool isAvailable() override;
    bool openWindow(const QString &title, const QUrl &url) override;

private:
    QPointer<QQmlEngine> engine_;
    std::optional<bool> available_;
};

} // namespace movra::core
