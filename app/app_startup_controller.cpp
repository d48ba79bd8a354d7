/*
 * Leads the start-up page from the consent check to a ready application. begin waits for one
 * frame, then checkAgreement either starts at once or shows the dialog, which gets the start as
 * its callback. start saves the consent, runs the services and calls onReady. After each wait in
 * start, a QPointer tells whether the controller still exists before members are used.
 */
#include "app/app_startup_controller.h"

#include "app/analytics_binding.h"
#include "app/app_startup_service.h"
#include "app/first_frame_gate.h"
#include "app/frame_scheduler.h"
#include "app/privacy_consent.h"
#include "app/startup_probe.h"

#include "core/logger/app_log.h"
#include "features/common/privacy_dialog_host.h"
#include "features/common/privacy_policy_dialog.h"
#include "vanto_handwriting_keyboard/src/recognition/ml_kit_handwriting_recognition.h"

#include <stdexcept>

namespace movra::app {

namespace {

// The dialog may call this after the controller has gone; it then completes without doing
// anything.
QCoro::Task<void> startIfAlive(QPointer<AppStartupController> controller)
{
    if (controller)
        co_await controller->start();
}

} // namespace

AppStartupController::AppStartupController(Dependencies dependencies, QObject *parent)
    : QObject(parent), deps_(std::move(dependencies))
{
}

AppStartupController::~AppStartupController()
{
    // The root page replaces this page: its frame is the first one shown.
    deps_.gate.release();
}

void AppStartupController::begin()
{
    QPointer<AppStartupController> self = this;
    deps_.frames.afterNextFrame([self] {
        if (self)
            self->checkAgreement();
    });
}

QCoro::Task<void> AppStartupController::checkAgreement()
{
    if (PrivacyConsent::agreed()) {
        co_await start();
        co_return;
    }
    QPointer<AppStartupController> self = this;
    auto dialog = features::common::PrivacyPolicyDialog::show(deps_.dialogs, [self] { return startIfAlive(self); });
    // The first frame the engine shows already holds the dialog.
    deps_.gate.release();
    co_await std::move(dialog);
}

void AppStartupController::retry()
{
    start();
}

QCoro::Task<void> AppStartupController::start()
{
    // Nothing suspends between this check and setStarting(true), so a second tap on retry cannot
    // begin a parallel start.
    if (starting_)
        co_return;
    QPointer<AppStartupController> self = this;
    setStarting(true);
    try {
        // A false result becomes an exception, so it takes the same path as a failing service.
        const bool saved = co_await PrivacyConsent::setAgreed();
        if (!saved)
            throw std::runtime_error("Could not save privacy agreement");
        if (!self)
            co_return;
        AppStartupServicePtr service = deps_.container.read(appStartupServiceProvider);
        qCDebug(lcStartup, "start-up services starting");
        co_await service->initialize();
        qCDebug(lcStartup, "start-up services ready");
        if (!self)
            co_return;
        // Read for its effect: creating the binding drops the old client and starts listening for
        // account changes.
        deps_.container.read(analyticsBindingProvider);
        handwriting::MlKitHandwritingRecognition::preloadModel();
        if (deps_.onReady)
            deps_.onReady();
    } catch (...) {
        core::AppLog::error(QStringLiteral("应用启动准备失败"), std::current_exception());
        // failed_ stays true during a retry, so a repeated failure emits nothing here.
        if (self && !failed_) {
            failed_ = true;
            emit changed();
        }
        if (self)
            deps_.gate.release();
    }
    if (self)
        setStarting(false);
}

void AppStartupController::setStarting(bool starting)
{
    if (starting_ == starting)
        return;
    starting_ = starting;
    emit changed();
}

} // namespace movra::app

#include "moc_app_startup_controller.cpp"
