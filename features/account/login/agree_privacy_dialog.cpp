/*
 * Shows the consent dialog and passes the choice on through callbacks. show hands a temporary
 * AgreePrivacyDialog to the QML view as "actions", waits for the result, releases the object and
 * runs agree only for a true result. ask builds on show with callbacks that set a flag or open an
 * agreement by its id, and returns the flag.
 */
#include "features/account/login/agree_privacy_dialog.h"

#include "features/common/agreement_page.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace movra::features::account {

namespace {

const QUrl kView(QStringLiteral("qrc:/qt/qml/Movra/Features/Account/Login/qml/AgreePrivacyDialog.qml"));

} // namespace

AgreePrivacyDialog::AgreePrivacyDialog(Action openPrivacyPolicy, Action openUserAgreement, QObject *parent)
    : QObject(parent), openPrivacyPolicy_(std::move(openPrivacyPolicy)),
      openUserAgreement_(std::move(openUserAgreement))
{}

QCoro::Task<void> AgreePrivacyDialog::show(QObject *context, Action agree, Action openPrivacyPolicy,
                                           Action openUserAgreement)
{
    if (!context)
        co_return;
    const QPointer<QObject> caller(context);
    // Created without a parent, so show has to release it on both the normal and the throwing
    // path. The guard becomes null if the object was deleted earlier, which prevents a second
    // delete.
    auto *actions = new AgreePrivacyDialog(std::move(openPrivacyPolicy), std::move(openUserAgreement));
    const QPointer<AgreePrivacyDialog> guard(actions);
    const QVariantMap properties{{QStringLiteral("actions"), QVariant::fromValue<QObject *>(actions)}};
    std::optional<QVariant> result;
    try {
        const shared::DialogOptions options{.barrierDismissible = true};
        result = co_await shared::AppDialogs::show(kView, properties, options);
    } catch (...) {
        if (guard)
            guard->deleteLater();
        throw;
    }
    // The view may still read it while it goes.
    if (guard)
        guard->deleteLater();
    // A dismissal without a result, a false result, or a caller destroyed while the dialog was
    // open all skip agree.
    if (result && result->toBool() && caller && agree)
        agree();
}

QCoro::Task<bool> AgreePrivacyDialog::ask(QObject *context, std::function<void(int id)> openAgreement)
{
    // Shared between this frame and the agree callback. It stays false when context is null,
    // because show then returns at once.
    auto agreed = std::make_shared<bool>(false);
    const Action agree = [agreed] { *agreed = true; };
    const Action privacy = [openAgreement] {
        if (openAgreement)
            openAgreement(common::AgreementPage::kPrivacyPolicy);
    };
    const Action user = [openAgreement] {
        if (openAgreement)
            openAgreement(common::AgreementPage::kUserAgreement);
    };
    co_await show(context, agree, privacy, user);
    co_return *agreed;
}

void AgreePrivacyDialog::openPrivacyPolicy() const
{
    // Calling an empty std::function throws std::bad_function_call, so a link without an action
    // does nothing.
    if (openPrivacyPolicy_)
        openPrivacyPolicy_();
}

void AgreePrivacyDialog::openUserAgreement() const
{
    if (openUserAgreement_)
        openUserAgreement_();
}

} // namespace movra::features::account

#include "moc_agree_privacy_dialog.cpp"
