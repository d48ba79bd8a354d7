#include "runner/top_level_window.h"

#include "runner/platform_integration.h"
#include "runner/window_geometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace movra::runner {

// The native window; hands its events to the owner first.
class TopLevelWindow::Surface final : public QWindow
{
public:
    explicit Surface(TopLevelWindow &owner) : owner_(owner) {}

protected:
    bool event(QEvent *event) override
    {
        if (owner_.handleMessage(*event))
            return true;
        const bool result = QWindow::event(event);
        // An accepted close destroys the native window.
        if (event->type() == QEvent::Close && event->isAccepted())
            owner_.windowDestroyed();
        return result;
    }

private:
    TopLevelWindow &owner_;
};

TopLevelWindow::TopLevelWindow() = default;

TopLevelWindow::~TopLevelWindow()
{
    // Derived parts are gone by now; only the native window is left.
    window_.reset();
}

bool TopLevelWindow::openWindow(const QString &title, QPoint origin, QSize size)
{
    // A window this object had before goes; the program goes on.
    dropWindow();
    // Quitting is ours to decide (quit-on-close), not Qt's.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // The screen that holds the origin decides the scale.
    QScreen *screen = QGuiApplication::screenAt(origin);
    if (!screen)
        screen = QGuiApplication::primaryScreen();

    auto window = std::make_unique<Surface>(*this);
    window->setTitle(title);
    window->setFlags(Qt::Window);
    if (screen)
        window->setScreen(screen);
    window->setGeometry(QRect(origin, size));
    window->create();
    if (!window->handle())
        return false;
    // Qt rounds the scaled geometry; the window's own rule truncates.
    if (screen)
        placeWindowInDevicePixels(*window, scaleWindowGeometry(origin, size, screen->devicePixelRatio()));
    window_ = std::move(window);
    open_ = true;
    applyTitleBarTheme(*window_);
    return onCreated();
}

bool TopLevelWindow::showWindow()
{
    if (!open_)
        return false;
    const bool wasVisible = window_->isVisible();
    window_->showNormal();
    return wasVisible;
}

void TopLevelWindow::closeWindow()
{
    const bool wasOpen = open_;
    dropWindow();
    if (wasOpen)
        quitIfAsked();
}

void TopLevelWindow::dropWindow()
{
    if (!window_)
        return;
    if (open_) {
        open_ = false;
        onDestroyed();
    }
    window_.reset();
}

void TopLevelWindow::quitIfAsked() const
{
    if (quitOnClose_)
        QCoreApplication::exit(0);
}

void TopLevelWindow::windowDestroyed()
{
    // The native window is gone; the object stays until this one goes or
    // opens a new window, outside the window's own event handler.
    open_ = false;
    onDestroyed();
    quitIfAsked();
}

void TopLevelWindow::setContent(QWindow *child)
{
    content_ = child;
    if (!child || !open_)
        return;
    child->setParent(window_.get());
    fitContent();
    child->setVisible(true);
    if (window_->isActive())
        child->requestActivate();
}

QWindow *TopLevelWindow::nativeHandle() const
{
    return open_ ? window_.get() : nullptr;
}

QRect TopLevelWindow::clientArea() const
{
    return open_ ? QRect(QPoint(0, 0), window_->size()) : QRect();
}

void TopLevelWindow::fitContent()
{
    if (content_ && open_)
        content_->setGeometry(clientArea());
}

bool TopLevelWindow::handleMessage(QEvent &event)
{
    switch (event.type()) {
    case QEvent::Resize:
        fitContent();
        break;
    case QEvent::FocusIn:
        // Keys go to the content, which is a window of its own.
        if (content_ && content_->isVisible())
            content_->requestActivate();
        break;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        if (open_)
            applyTitleBarTheme(*window_);
        break;
    default:
        break;
    }
    return false;
}

} // namespace movra::runner
