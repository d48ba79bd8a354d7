/*
 * Takes the root view from the start-up page to the root page. start() creates a child controller
 * whose onReady callback leads, through an optional asynchronous preparation, to
 * switchToRootPage(). That sets ready_ once, drops the start-up controller and releases the frame
 * gate. Links pushed before then wait in pendingDeepLink_ and are opened after a further frame.
 */
#include "app/movra_app_controller.h"

#include "app/app_startup_controller.h"
#include "app/first_frame_gate.h"
#include "app/frame_scheduler.h"
#include "app/startup_probe.h"

#include "core/logger/app_log.h"
#include "features/common/privacy_dialog_host.h"

namespace movra::app {

MovraAppController::MovraAppController(platform::Container &container, FrameScheduler &frames,
                                       DismissSplash dismissSplash, QString title, QObject *parent)
    : QObject(parent), container_(container), frames_(frames), title_(std::move(title)),
      dialogs_(std::make_unique<features::common::PrivacyDialogHost>())
{
    // The callback can capture a plain this because the gate is owned by this object.
    gate_ = std::make_unique<FirstFrameGate>(
        frames_,
        [this] {
            qCDebug(lcStartup, "content shown");
            emit contentShownChanged();
        }, std::move(dismissSplash));
}

// Deletes the children here because QObject's own destructor would do it only after gate_ and
// dialogs_ are gone.
MovraAppController::~MovraAppController()
{
    // Also one that is waiting for its deferred deletion: it uses the gate.
    qDeleteAll(findChildren<AppStartupController *>(Qt::FindDirectChildrenOnly));
}

bool MovraAppController::contentShown() const
{
    return !gate_->isHeld();
}

void MovraAppController::start()
{
    if (startup_ || ready_)
        return;
    startup_ = new AppStartupController({.container = container_,
                                         .dialogs = *dialogs_,
                                         .frames = frames_,
                                         .gate = *gate_,
                                         .onReady = [this] { onStartupReady(); }},
                                        this);
    emit startupChanged();
    startup_->begin();
}

bool MovraAppController::pushRouteInformation(const QString &location)
{
    if (ready_)
        return false;
    pendingDeepLink_ = location;
    return true;
}

void MovraAppController::onStartupReady()
{
    // preparing_ is not reset, so a second ready report cannot start another preparation.
    if (ready_ || preparing_)
        return;
    if (!prepareRootPage_) {
        switchToRootPage();
        return;
    }
    preparing_ = true;
    // The preparation may call back after this object is gone, hence the guarded pointer.
    QPointer<MovraAppController> self = this;
    prepareRootPage_([self] {
        if (self)
            self->switchToRootPage();
    });
}

void MovraAppController::switchToRootPage()
{
    if (ready_)
        return;
    // Taken before the signals run. Once ready_ is set, pushRouteInformation() refuses links, so
    // none can be stored here and forgotten.
    const std::optional<QString> link = std::exchange(pendingDeepLink_, std::nullopt);
    ready_ = true;
    qCDebug(lcStartup, "start-up ready");
    emit readyChanged();
    // The start-up page goes with the switch; its controller may still be
    // finishing the call that got here.
    if (AppStartupController *startup = startup_.data()) {
        // Cleared before the signal, so bindings that read startup again get null while the object
        // still exists.
        startup_ = nullptr;
        emit startupChanged();
        startup->deleteLater();
    }
    // The root page has replaced the start-up page: its frame is the first
    // one shown, without waiting for the start-up controller's deletion.
    gate_->release();
    if (link) {
        QPointer<MovraAppController> self = this;
        // openDeepLink_ is read when the callback runs, so an opener set by a readyChanged handler
        // still gets the link.
        frames_.afterNextFrame([self, location = *link] {
            if (!self)
                return;
            if (self->openDeepLink_)
                self->openDeepLink_(location);
            else
                core::AppLog::info(QStringLiteral("No router for the start-up link ") + location);
        });
    }
}

} // namespace movra::app

#include "moc_movra_app_controller.cpp"
