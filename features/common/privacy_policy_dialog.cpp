/*
 * Carries a consent dialog from display to its closed signal, which show() waits for. Accepting
 * awaits the agree callback and then has the host dismiss the dialog; refusing dismisses it and
 * starts a second one with the same callback. The accepting and closed flags keep further taps
 * from starting either path again.
 */
#include "features/common/privacy_policy_dialog.h"

#include "features/common/agreement_page.h"
#include "features/common/privacy_dialog_host.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "core/web/external_url_launcher.h"

#include <qcoro/qcorosignal.h>

namespace movra::features::common {

namespace {

const QString kOpenFailedToast = QStringLiteral("无法打开协议，请稍后重试");

} // namespace

PrivacyPolicyDialog::PrivacyPolicyDialog(PrivacyDialogHost &host, AgreeCallback onAgreed, bool secondConfirm)
    : QObject(&host), host_(&host), onAgreed_(std::move(onAgreed)), secondConfirm_(secondConfirm)
{
}

QCoro::Task<void> PrivacyPolicyDialog::show(PrivacyDialogHost &host, AgreeCallback onAgreed, bool secondConfirm)
{
    QPointer<PrivacyPolicyDialog> dialog = new PrivacyPolicyDialog(host, std::move(onAgreed), secondConfirm);
    host.present(dialog);
    // Presenting emits dialogChanged(), and a handler may close the dialog at once; waiting for a
    // signal already emitted would never end.
    if (dialog && !dialog->isClosed())
        co_await qCoro(dialog.data(), &PrivacyPolicyDialog::closed);
}

void PrivacyPolicyDialog::markClosed()
{
    if (closed_)
        return;
    // Set before the signal, so a handler that leads back here returns early.
    closed_ = true;
    emit closed();
    // Deferred, because one of this object's own methods may be the caller, as in refuse().
    deleteLater();
}

void PrivacyPolicyDialog::accept()
{
    if (accepting_ || closed_)
        return;
    accepting_ = true;
    emit acceptingChanged();
    runAccept();
}

QCoro::Task<void> PrivacyPolicyDialog::runAccept()
{
    QPointer<PrivacyPolicyDialog> self = this;
    QPointer<PrivacyDialogHost> host = host_;
    // The callback lives in this frame: the dialog may go while it runs.
    const AgreeCallback onAgreed = onAgreed_;
    std::exception_ptr error;
    try {
        co_await onAgreed();
    } catch (...) {
        error = std::current_exception();
    }
    if (self && host)
        host->dismiss(self);
    // Reported last, so the dialog is already closed when the error sink runs.
    if (error && host)
        host->reportError(error);
}

void PrivacyPolicyDialog::refuse()
{
    if (accepting_ || closed_ || !host_)
        return;
    // Both copies are taken before dismiss() schedules this object's deletion, so the second
    // dialog needs no member of it.
    QPointer<PrivacyDialogHost> host = host_;
    AgreeCallback onAgreed = onAgreed_;
    host->dismiss(this);
    // Not awaited: the first dialog's show() completes at the refusal.
    show(*host, std::move(onAgreed), true);
}

void PrivacyPolicyDialog::exitApp()
{
    if (host_)
        host_->requestExit();
}

void PrivacyPolicyDialog::openAgreement(int id)
{
    runOpenAgreement(id);
}

QCoro::Task<void> PrivacyPolicyDialog::runOpenAgreement(int id)
{
    bool opened = false;
    try {
        opened = co_await core::ExternalUrlLauncher::open(AgreementPage::agreementUrl(id));
    } catch (...) {
        core::AppLog::error(QStringLiteral("打开隐私协议失败"), std::current_exception());
    }
    // A false answer and an exception both arrive here, so either shows the toast.
    if (!opened)
        core::AppToast::show(kOpenFailedToast);
}

} // namespace movra::features::common

#include "moc_privacy_policy_dialog.cpp"
