/*
 * Boils the application state and the tracked window's visibility down to one foreground flag.
 * Changes of either lead to evaluate(), which reads both afresh and hands the outcome to
 * setResumed(), where signals go out only if the flag changed.
 */
#include "platform/router/app_lifecycle.h"

#include <QGuiApplication>

namespace movra::platform {

AppLifecycle &AppLifecycle::instance()
{
    static auto *lifecycle = new AppLifecycle(QCoreApplication::instance());
    return *lifecycle;
}

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::evaluate);
}

void AppLifecycle::trackWindow(QWindow *window)
{
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::evaluate);
    evaluate();
}

void AppLifecycle::evaluate()
{
    bool foreground = true;
    // Without a GUI application there is no state to ask, so the window alone decides, or the flag
    // is true.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const auto state = QGuiApplication::applicationState();
        foreground = state != Qt::ApplicationHidden && state != Qt::ApplicationSuspended;
    }
    if (window_) {
        const auto visibility = window_->visibility();
        foreground = foreground && visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    }
    setResumed(foreground);
}

void AppLifecycle::setResumed(bool resumed)
{
    if (resumed == resumed_)
        return;
    // Stored before the signals, so that a slot calling isResumed() sees the new value.
    resumed_ = resumed;
    emit resumedChanged(resumed);
    if (resumed)
        emit didResume();
}

} // namespace movra::platform

#include "moc_app_lifecycle.cpp"
