#pragma once

#include <QObject>
#include <QtGlobal>

#include <optional>

class QQuickItem;
class QRectF;

namespace movra::core {

// A desktop window has no status bar above its content and no safe area
// below it.
inline constexpr qreal kDesktopStatusBarHeight = 0;
inline constexpr qreal kDesktopBottomSafeHeight = 0;

// How far up from the bottom of a window `windowHeight` high an on-screen
// keyboard reaches (its rectangle in window coordinates), at most the whole
// window; 0 while it is hidden or its geometry is unknown.
qreal keyboardInsetIn(qreal windowHeight, bool keyboardVisible, const QRectF &keyboardRectangle);

// The keyboard's bottom inset of the window that shows `item`, taken from
// that window itself: 0 without a window and for a window the keyboard does
// not type into.
qreal keyboardInsetOf(const QQuickItem *item);
// True exactly when keyboardInsetOf(item) is greater than zero.
bool keyboardVisibleOf(const QQuickItem *item);

// Says when keyboardInsetOf may give another value: the input method's
// visibility or rectangle, the focus window, or a test's inset changed.
class KeyboardInsetNotifier : public QObject
{
    Q_OBJECT

public:
    static KeyboardInsetNotifier &instance();

signals:
    void changed();

private:
    KeyboardInsetNotifier();
};

// For tests: every window reads `inset` (at most its height) as the
// keyboard's, whatever window has the focus; none reads the input method
// again.
void setTestKeyboardInset(std::optional<qreal> inset);

} // namespace movra::core
