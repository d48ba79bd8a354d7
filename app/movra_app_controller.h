#pragma once

// The root view's state: the start-up page until start-up reports ready,
// then (once, never back) the root page; a deep link that arrives before
// that is kept and opened after the root page's first frame. It also holds
// what the application-wide layers bind to. UI thread only.

#include "app/app_startup_controller.h"
#include "features/common/privacy_dialog_host.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}
namespace movra::app {

class FirstFrameGate;
class FrameScheduler;

class MovraAppController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY contentShownChanged)
    Q_PROPERTY(movra::app::AppStartupController *startup READ startup NOTIFY startupChanged)
    Q_PROPERTY(movra::features::common::PrivacyDialogHost *privacyDialogs READ privacyDialogs CONSTANT)

public:
    // Opens a stored deep link with the router once it is ready.
    using DeepLinkOpener = std::function<void(const QString &location)>;
    using DismissSplash = std::function<void()>;
    // Runs its argument once the renderer is prepared for the root page.
    using PrepareRootPage = std::function<void(std::function<void()> then)>;

    MovraAppController(platform::Container &container, FrameScheduler &frames, DismissSplash dismissSplash,
                       QString title, QObject *parent = nullptr);
    ~MovraAppController() override;

    // Creates the start-up page's controller and begins the start.
    void start();

    // A location pushed by the platform: kept (the last one wins) and
    // answered handled while not ready; not handled (the router's) after.
    bool pushRouteInformation(const QString &location);
    void setDeepLinkOpener(DeepLinkOpener opener) { openDeepLink_ = std::move(opener); }
    std::optional<QString> pendingDeepLink() const { return pendingDeepLink_; }
    // Runs between start-up's end and the switch to the root page.
    void setRootPagePreparation(PrepareRootPage prepare) { prepareRootPage_ = std::move(prepare); }

    QString title() const { return title_; }
    bool ready() const { return ready_; }
    bool contentShown() const;
    AppStartupController *startup() const { return startup_; }
    features::common::PrivacyDialogHost *privacyDialogs() const { return dialogs_.get(); }
    FirstFrameGate &gate() const { return *gate_; }

signals:
    void readyChanged();
    void contentShownChanged();
    void startupChanged();

private:
    void onStartupReady();
    void switchToRootPage();

    platform::Container &container_;
    FrameScheduler &frames_;
    QString title_;
    std::unique_ptr<features::common::PrivacyDialogHost> dialogs_;
    std::unique_ptr<FirstFrameGate> gate_;
    QPointer<AppStartupController> startup_;
    DeepLinkOpener openDeepLink_;
    std::optional<QString> pendingDeepLink_;
    PrepareRootPage prepareRootPage_;
    bool preparing_ = false;
    bool ready_ = false;
};

} // namespace movra::app
