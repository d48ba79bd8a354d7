/*
 * Works out how much of a window the on-screen keyboard covers. keyboardInsetOf() picks the
 * source, a test's value or the input method, and keyboardInsetIn() does the geometry for the
 * latter. The notifier merges input method, focus and test changes into one signal, on which
 * readers ask again.
 */
#include "core/layout/window_insets.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <algorithm>

namespace movra::core {

namespace {

std::optional<qreal> &testKeyboardInset()
{
    static std::optional<qreal> inset;
    return inset;
}

} // namespace

qreal keyboardInsetIn(qreal windowHeight, bool keyboardVisible, const QRectF &keyboardRectangle)
{
    // The negated comparison also catches a NaN height. Past this line, a window 800 high with the
    // keyboard's top at 500 gives 300, and a top at 900 gives -100, clamped to 0.
    if (!keyboardVisible || keyboardRectangle.isEmpty() || !(windowHeight > 0))
        return 0;
    // Everything from the keyboard's top edge down is out of sight.
    return std::clamp<qreal>(windowHeight - keyboardRectangle.top(), 0, windowHeight);
}

qreal keyboardInsetOf(const QQuickItem *item)
{
    const QQuickWindow *window = item ? item->window() : nullptr;
    if (window && testKeyboardInset())
        return window->height() > 0 ? std::clamp<qreal>(*testKeyboardInset(), 0, window->height()) : 0;
    if (!window || QGuiApplication::focusWindow() != window)
        return 0;
    const QInputMethod *keyboard = QGuiApplication::inputMethod();
    return keyboardInsetIn(window->height(), keyboard->isVisible(), keyboard->keyboardRectangle());
}

bool keyboardVisibleOf(const QQuickItem *item)
{
    return keyboardInsetOf(item) > 0;
}

KeyboardInsetNotifier::KeyboardInsetNotifier()
{
    QInputMethod *keyboard = QGuiApplication::inputMethod();
    connect(keyboard, &QInputMethod::visibleChanged, this, &KeyboardInsetNotifier::changed);
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, &KeyboardInsetNotifier::changed);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyboardInsetNotifier::changed);
}

KeyboardInsetNotifier &KeyboardInsetNotifier::instance()
{
    // Parented to the application, so it goes with it.
    static QPointer<KeyboardInsetNotifier> notifier;
    // The QPointer turns null once the application has deleted its child, so a later application
    // object gets a fresh notifier.
    if (!notifier) {
        notifier = new KeyboardInsetNotifier;
        notifier->setParent(qGuiApp);
    }
    return *notifier;
}

void setTestKeyboardInset(std::optional<qreal> inset)
{
    if (testKeyboardInset() == inset)
        return;
    // Stored before the signal goes out, because directly connected readers call keyboardInsetOf()
    // during the emit.
    testKeyboardInset() = inset;
    emit KeyboardInsetNotifier::instance().changed();
}

} // namespace movra::core

#include "moc_window_insets.cpp"
