#pragma once

// The root of the view tree inside the engine's view: the provider
// container, the root view's controller and the QML root (MovraApp.qml with
// the application-wide layers), plus the wiring the root view does on every
// window change: layout mode, design-unit sizing, orientations and theme.
// It lives until the application quits.

#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QQuickItem;

namespace movra::platform {
class Container;
class EngineHost;
class PagePreload;
class Router;
} // namespace movra::platform
namespace movra::core {
class AppToastHost;
}

namespace movra::app {

class AppUpdateHost;
class MovraAppController;
class QuickFrameScheduler;
class RenderWarmup;

class AppRoot : public QObject
{
    Q_OBJECT

public:
    // Builds the root view into the host's view and starts the start-up
    // page. Throws std::runtime_error when the root view cannot be made.
    static AppRoot *attach(platform::EngineHost &host, std::unique_ptr<platform::Container> container,
                           const QString &title);
    // The attached root, or null.
    static AppRoot *instance();

    ~AppRoot() override;

    platform::Container &container() const { return *container_; }
    MovraAppController &controller() const { return *controller_; }

    // Puts the router's root stack and shell into `parent` (the root view's
    // page once start-up is ready).
    Q_INVOKABLE void showShell(QQuickItem *parent);
    // Pushes the develop log viewer on the root navigator (after start-up).
    Q_INVOKABLE void openLogViewer();

private:
    AppRoot(platform::EngineHost &host, std::unique_ptr<platform::Container> container, const QString &title);

    void build();
    std::shared_ptr<platform::Router> router() const;
    void windowChanged();
    void splashDismissed();
    void startupReady();

    platform::EngineHost &host_;
    // In order of creation; released in reverse.
    std::unique_ptr<platform::Container> container_;
    std::unique_ptr<QuickFrameScheduler> frames_;
    std::unique_ptr<core::AppToastHost> toasts_;
    std::unique_ptr<MovraAppController> controller_;
    // A child of this root, so it outlives the controller (released first).
    RenderWarmup *warmup_ = nullptr;
    // The first screen's QML, loading until the router is shown.
    std::unique_ptr<platform::PagePreload> preload_;
    // After start-up.
    std::unique_ptr<AppUpdateHost> updateHost_;
    platform::Subscription<bool> bigWords_;
    QPointer<QQuickItem> item_;
    int layoutMode_ = -1;
};

} // namespace movra::app
