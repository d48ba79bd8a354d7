#include "core/layout/window_insets.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <algorithm>

namespace movra::core {

qreal keyboardInsetIn(qreal windowHeight, bool keyboardVisible, const QRectF &keyboardRectangle)
{
    if (!keyboardVisible || keyboardRectangle.isEmpty() || !(windowHeight > 0))
        return 0;
    // Everything from the keyboard's top edge down is out of sight.
    return std::clamp<qreal>(windowHeight - keyboardRectangle.top(), 0, windowHeight);
}

qreal keyboardInsetOf(const QQuickItem *item)
{
    const QQuickWindow *window = item ? item->window() : nullptr;
    if (!window || QGuiApplication::focusWindow() != window)
        return 0;
    const QInputMethod *keyboard = QGuiApplication::inputMethod();
    return keyboardInsetIn(window->height(), keyboard->isVisible(), keyboard->keyboardRectangle());
}

bool keyboardVisibleOf(const QQuickItem *item)
{
    return keyboardInsetOf(item) > 0;
}

} // namespace movra::core
