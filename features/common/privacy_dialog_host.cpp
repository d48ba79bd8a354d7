/*
 * Tracks the one consent dialog on screen and tells it when it has left. The pointer is cleared or
 * replaced before markClosed() runs, because the closed signal can resume code that calls back
 * into the host.
 */
#include "features/common/privacy_dialog_host.h"

#include "features/common/privacy_policy_dialog.h"

#include "core/logger/app_log.h"

#include <QCoreApplication>

namespace movra::features::common {

PrivacyDialogHost::PrivacyDialogHost(QObject *parent) : QObject(parent) {}

PrivacyDialogHost::~PrivacyDialogHost()
{
    // The dialog is a child and would be deleted without emitting closed(); marking it first lets
    // a waiting show() complete.
    if (PrivacyPolicyDialog *shown = dialog_.data()) {
        dialog_ = nullptr;
        shown->markClosed();
    }
}

void PrivacyDialogHost::present(PrivacyPolicyDialog *dialog)
{
    if (dialog_ == dialog)
        return;
    PrivacyPolicyDialog *previous = dialog_.data();
    dialog_ = dialog;
    if (previous)
        previous->markClosed();
    emit dialogChanged();
}

bool PrivacyDialogHost::dismiss(PrivacyPolicyDialog *dialog)
{
    // A late call for a dialog already replaced must not take down the current one.
    if (!dialog || dialog_ != dialog)
        return false;
    dialog_ = nullptr;
    emit dialogChanged();
    dialog->markClosed();
    return true;
}

void PrivacyDialogHost::requestExit() const
{
    if (exit_) {
        exit_();
        return;
    }
    // On a later turn: quitting closes the windows, and with them the view
    // whose handler is calling.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void PrivacyDialogHost::reportError(std::exception_ptr error) const
{
    if (errors_) {
        errors_(error);
        return;
    }
    core::AppLog::error(QStringLiteral("隐私协议同意处理失败"), error);
}

} // namespace movra::features::common

#include "moc_privacy_dialog_host.cpp"
