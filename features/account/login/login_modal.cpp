/*
 * Asks whether to log in and opens the login page only on an explicit yes; a dialog that ends
 * without an answer counts as no.
 */
#include "features/account/login/login_modal.h"

#include "features/account/login/login_page.h"
#include "shared/widgets/confirm_popup_dialog.h"

#include <QPointer>

namespace movra::features::account {

QCoro::Task<void> LoginModal::show(QObject *viewContext)
{
    // The view can be destroyed while the dialog waits; the QPointer then turns null and nothing
    // is opened.
    const QPointer<QObject> caller(viewContext);
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("去登录");
    options.barrierDismissible = false;
    const std::optional<bool> confirmed = co_await shared::ConfirmPopupDialog::show(
        QStringLiteral("登录提示"), QStringLiteral("登录后才可使用功能，是否登录？"), std::move(options));
    // Completes once the page is opened, not when it closes.
    if (confirmed.value_or(false) && caller)
        LoginPage::push(caller.data());
}

} // namespace movra::features::account
