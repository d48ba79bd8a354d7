/*
 * Makes web-view windows from a bundled QML file, after a probe component has shown that the web
 * module loads. The probe's result is cached, and windows_ tracks the opened windows until they
 * are hidden or the runtime is destroyed. openWindow does not check isAvailable itself;
 * DesktopWebView asks it first.
 */
#include "core/web/qml_web_view_runtime.h"

#include "core/web/web_qml.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QWindow>

#include <utility>

namespace movra::core {

Q_LOGGING_CATEGORY(lcWebRuntime, "movra.web")

namespace {

const QUrl kProbe(QStringLiteral("qrc:/qt/qml/Movra/Core/Web/qml/WebEngineProbe.qml"));
const QUrl kWindow(QStringLiteral("qrc:/qt/qml/Movra/Core/Web/qml/DesktopWebViewWindow.qml"));

} // namespace

QmlWebViewRuntime::QmlWebViewRuntime(QQmlEngine &engine) : engine_(&engine)
{
    registerWebQml(engine);
}

QmlWebViewRuntime::~QmlWebViewRuntime()
{
    const QList<QPointer<QWindow>> open = std::exchange(windows_, {});
    for (const QPointer<QWindow> &window : open) {
        if (!window)
            continue;
        // Deleting a visible window can emit visibleChanged, whose handler would use this runtime
        // while it is being destroyed.
        QObject::disconnect(window, &QWindow::visibleChanged, nullptr, nullptr);
        delete window.data();
    }
}

QList<QWindow *> QmlWebViewRuntime::openWindows() const
{
    QList<QWindow *> open;
    for (const QPointer<QWindow> &window : windows_)
        if (window)
            open.append(window.data());
    return open;
}

bool QmlWebViewRuntime::isAvailable()
{
    // False is kept as well as true, so a failed probe is not repeated.
    if (available_)
        return *available_;
    if (!engine_)
        return false;
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        qCInfo(lcWebRuntime, "QtWebEngine needs shared OpenGL contexts; web-view windows are off");
        available_ = false;
        return false;
    }
    // The component is loaded but no object is created from it. A qrc file loads synchronously, so
    // it is ready or in error right away.
    QQmlComponent probe(engine_, kProbe);
    if (probe.isError())
        qCInfo(lcWebRuntime, "QtWebEngine is not available: %s", qPrintable(probe.errorString()));
    available_ = probe.isReady();
    return *available_;
}

bool QmlWebViewRuntime::openWindow(const QString &title, const QUrl &url)
{
    if (!engine_)
        return false;
    QQmlComponent component(engine_, kWindow);
    if (!component.isReady()) {
        qCWarning(lcWebRuntime, "The web-view window cannot be made: %s", qPrintable(component.errorString()));
        return false;
    }
    // The values are set during creation, so the window's bindings and completion handlers already
    // see them.
    QObject *object = component.createWithInitialProperties({{QStringLiteral("title"), title},
                                                              {QStringLiteral("address"), url}});
    auto *window = qobject_cast<QWindow *>(object);
    // Also reached when creation failed and object is null, where the delete does nothing.
    if (!window) {
        delete object;
        return false;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    windows_.append(window);
    window->show();
    // Closed by the pupil: let it go once the close has been handled.
    QObject::connect(window, &QWindow::visibleChanged, window, [this, window](bool visible) {
        // Only visibility is watched, so hiding the window by other means also counts as closing
        // it.
        if (visible)
            return;
        windows_.removeAll(window);
        // This runs inside the window's own signal, so deleting it directly would destroy the
        // sender while it is still emitting.
        window->deleteLater();
    });
    return true;
}

} // namespace movra::core
