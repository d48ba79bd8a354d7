#include "runner/top_level_window.h"

#include "runner/platform_integration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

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
    closeWindow();
    // Quitting is ours to decide (quit-on-close), not Qt's.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto window = std::make_unique<Surface>(*this);
    window->setTitle(title);
    window->setFlags(Qt::Window);
    window->setGeometry(QRect(origin, size));
    window->create();
    if (!window->handle())
        return false;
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
    if (!window_)
        return;
    if (open_) {
        open_ = false;
        onDestroyed();
    }
    window_.reset();
}

void TopLevelWindow::windowDestroyed()
{
    // The native window is gone; the object stays until this one goes or
    // opens a new window, outside the window's own event handler.
    open_ = false;
    onDestroyed();
    if (quitOnClose_)
        QCoreApplication::exit(0);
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
