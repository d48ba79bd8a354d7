#include "core/layout/qml_window_insets.h"

#include "core/layout/window_insets.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>

namespace movra::core {

QmlWindowInsetsAttached::QmlWindowInsetsAttached(QObject *attachee)
    : QObject(attachee), item_(qobject_cast<QQuickItem *>(attachee))
{
    QInputMethod *keyboard = QGuiApplication::inputMethod();
    connect(keyboard, &QInputMethod::visibleChanged, this, &QmlWindowInsetsAttached::refresh);
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, &QmlWindowInsetsAttached::refresh);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &QmlWindowInsetsAttached::refresh);
    if (item_)
        connect(item_, &QQuickItem::windowChanged, this, &QmlWindowInsetsAttached::followWindow);
    followWindow();
}

qreal QmlWindowInsetsAttached::statusBarHeight() const
{
    return kDesktopStatusBarHeight;
}

qreal QmlWindowInsetsAttached::bottomSafeHeight() const
{
    return kDesktopBottomSafeHeight;
}

void QmlWindowInsetsAttached::followWindow()
{
    disconnect(windowHeight_);
    if (QQuickWindow *window = item_ ? item_->window() : nullptr)
        windowHeight_ = connect(window, &QWindow::heightChanged, this, &QmlWindowInsetsAttached::refresh);
    refresh();
}

void QmlWindowInsetsAttached::refresh()
{
    const qreal inset = keyboardInsetOf(item_);
    if (inset == keyboardInset_)
        return;
    keyboardInset_ = inset;
    emit keyboardChanged();
}

QmlWindowInsetsAttached *QmlWindowInsets::qmlAttachedProperties(QObject *object)
{
    return new QmlWindowInsetsAttached(object);
}

} // namespace movra::core

#include "moc_qml_window_insets.cpp"
