#pragma once

#include "core/web/web_view_runtime.h"

#include <QList>
#include <QPointer>

#include <optional>

class QQmlEngine;
class QWindow;

namespace movra::core {

// The web-view runtime over QtWebEngine's QML module. It is available when
// the module loads and the program shared its OpenGL contexts before the
// application object was made (which QtWebEngine needs); the module is
// loaded by the first question, not at start. The runtime owns every
// window it opened until the pupil closes it (then it is deleted), so the
// QML garbage collector never takes one away; windows still open when the
// runtime goes are closed with it.
class QmlWebViewRuntime final : public WebViewRuntime
{
public:
    explicit QmlWebViewRuntime(QQmlEngine &engine);
    ~QmlWebViewRuntime() override;

    bool isAvailable() override;
    bool openWindow(const QString &title, const QUrl &url) override;

    // The windows open now (tests).
    QList<QWindow *> openWindows() const;

private:
    QPointer<QQmlEngine> engine_;
    std::optional<bool> available_;
    QList<QPointer<QWindow>> windows_;
};

} // namespace movra::core
