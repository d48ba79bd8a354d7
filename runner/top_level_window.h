#pragma once

// The runner's top-level window: a native window that hosts one child
// content window (the engine's view) filling its client area, follows the
// user's light or dark theme in the title bar, and routes every event to an
// overridable handler. Geometry is given in logical pixels and scaled by the
// pixel ratio of the screen that holds the origin, truncated to device
// pixels (scaleWindowGeometry).

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWindow>

#include <memory>

class QEvent;

namespace movra::runner {

class TopLevelWindow
{
public:
    TopLevelWindow();
    virtual ~TopLevelWindow();
    TopLevelWindow(const TopLevelWindow &) = delete;
    TopLevelWindow &operator=(const TopLevelWindow &) = delete;

    // Creates the window, hidden, then runs onCreated. Drops a window this
    // object had before (without quitting). False when the native window
    // cannot be created or onCreated fails.
    bool openWindow(const QString &title, QPoint origin, QSize size);
    // Shows the window in its normal state; returns whether it was visible.
    bool showWindow();
    // Runs onDestroyed and destroys the window, if there is one; with
    // quit-on-close set, that ends the event loop (exit code 0).
    void closeWindow();

    // The native window; null before openWindow and after it was destroyed.
    QWindow *nativeHandle() const;
    // Makes `child` the content window that fills the client area.
    void setContent(QWindow *child);
    QWindow *content() const { return content_; }
    void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }
    QRect clientArea() const;

protected:
    // Sees every event of the native window first; returns true when it
    // consumed the event. Derived classes call the base for what they do
    // not consume.
    virtual bool handleMessage(QEvent &event);
    virtual bool onCreated() { return true; }
    virtual void onDestroyed() {}

private:
    class Surface;
    friend class Surface;

    // The window went (closed by the user).
    void windowDestroyed();
    // Destroys the window, if there is one, without quitting.
    void dropWindow();
    void quitIfAsked() const;
    void fitContent();

    bool quitOnClose_ = false;
    bool open_ = false;
    std::unique_ptr<Surface> window_;
    QPointer<QWindow> content_;
};

} // namespace movra::runner
