/*
 * Serves the insets of an item's window to QML bindings. The notifier's signal and a height change
 * of the current window both end in refresh(), which rereads the inset and signals only when it
 * differs. A move to another window goes through followWindow(), which reconnects the height
 * first.
 */
#include "core/layout/qml_window_insets.h"

#include "core/layout/window_insets.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace movra::core {

QmlWindowInsetsAttached::QmlWindowInsetsAttached(QObject *attachee)
    : QObject(attachee), item_(qobject_cast<QQuickItem *>(attachee))
{
    connect(&KeyboardInsetNotifier::instance(), &KeyboardInsetNotifier::changed, this,
            &QmlWindowInsetsAttached::refresh);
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
    // Drops the connection to the window left behind; on the first call the handle is still empty
    // and this has no effect.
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
