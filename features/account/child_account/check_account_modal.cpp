/*
 * Runs the account choice as a dialog and passes the chosen account to the switch action. show()
 * creates the modal and schedules its deletion once the dialog ends. In between, tapAccount()
 * records a row, and submitNow() awaits the switch, closes the view and then reports the result.
 * open_ and submitting_ decide what may still happen after a wait.
 */
#include "features/account/child_account/check_account_modal.h"

#include "shared/widgets/app_dialogs.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace movra::features::account {

namespace {

const QUrl kView(QStringLiteral("qrc:/qt/qml/Movra/Features/Account/ChildAccount/qml/CheckAccountModal.qml"));

} // namespace

CheckAccountModal::CheckAccountModal(QString topText, std::vector<UserAccountBean> userList, SwitchAction switchTo,
                                     Selected onSelected, QObject *parent)
    : QObject(parent), topText_(std::move(topText)), userList_(std::move(userList)), switchTo_(std::move(switchTo)),
      onSelected_(std::move(onSelected))
{}

CheckAccountModal::~CheckAccountModal() = default;

QCoro::Task<void> CheckAccountModal::show(QObject *context, Selected onSelected, SwitchAction switchTo,
                                          QString topText, std::vector<UserAccountBean> userList)
{
    if (!context)
        co_return;
    auto *modal = new CheckAccountModal(std::move(topText), std::move(userList), std::move(switchTo),
                                        std::move(onSelected));
    QPointer<CheckAccountModal> guard(modal);
    const QVariantMap properties{{QStringLiteral("modal"), QVariant::fromValue<QObject *>(modal)}};
    shared::DialogOptions options;
    options.barrierDismissible = true;
    co_await shared::AppDialogs::show(kView, properties, options);
    // The modal has no parent, so it is released here. deleteLater() waits for the event loop, so
    // a submitNow() still on the stack can return first.
    if (guard) {
        guard->markClosed();
        guard->deleteLater();
    }
}

QVariantList CheckAccountModal::userListForView() const
{
    // Absent fields become empty strings or an empty list, so the view finds the same keys in each
    // row.
    QVariantList rows;
    for (const UserAccountBean &account : userList_) {
        QVariantList devices;
        for (const DeviceInfoBean &device : account.deviceList.value_or(std::vector<DeviceInfoBean>{}))
            devices.append(QVariantMap{{QStringLiteral("device"), device.device.value_or(QString())},
                                       {QStringLiteral("time"), device.time.value_or(QString())}});
        rows.append(QVariantMap{{QStringLiteral("avatarUrl"), account.avatarUrl.value_or(QString())},
                                {QStringLiteral("nickName"), account.nickName.value_or(QString())},
                                {QStringLiteral("devices"), devices}});
    }
    return rows;
}

void CheckAccountModal::tapAccount(int index)
{
    // The selection is frozen during a switch, so the marked row stays the one being entered. The
    // upper bound is checked in submitNow().
    if (submitting_ || index < 0 || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    emit stateChanged();
}

void CheckAccountModal::submit()
{
    // A QCoro task starts at once and runs on after its Task object is dropped.
    submitNow();
}

QCoro::Task<void> CheckAccountModal::submitNow()
{
    if (submitting_)
        co_return;
    // With three accounts 0 to 2 pass; -1, the value before the first tap, asks for a choice
    // instead.
    if (selectedIndex_ < 0 || selectedIndex_ >= int(userList_.size())) {
        core::AppToast::show(QStringLiteral("请选择账户"));
        co_return;
    }
    const UserAccountBean account = userList_[selectedIndex_];
    // Set before the wait, so a second tap on the button returns at the check above.
    setSubmitting(true);
    QPointer<CheckAccountModal> self(this);
    std::exception_ptr failure;
    try {
        const bool entered = co_await switchTo_(account);
        // Dismissing the dialog does not cancel the switch; only its outcome goes unreported here.
        if (!self || !self->open_)
            co_return;
        // Closing first: the callback may finish the login and leave the page.
        self->open_ = false;
        // Copied into the coroutine, since closing the view may lead to the modal's destruction
        // before the call.
        const Selected onSelected = self->onSelected_;
        emit self->closeRequested();
        if (entered) {
            if (onSelected)
                onSelected();
        } else {
            core::AppToast::show(QStringLiteral("登录账户异常"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self && self->open_ && !core::wasNetworkErrorNotified(failure))
        core::AppToast::show(core::userFacingErrorMessage(failure));
    // Still open here means that the switch threw, so the button is enabled for another try.
    if (self && self->open_)
        self->setSubmitting(false);
}

void CheckAccountModal::markClosed()
{
    open_ = false;
}

void CheckAccountModal::setSubmitting(bool submitting)
{
    if (submitting_ == submitting)
        return;
    submitting_ = submitting;
    emit stateChanged();
}

} // namespace movra::features::account

#include "moc_check_account_modal.cpp"
