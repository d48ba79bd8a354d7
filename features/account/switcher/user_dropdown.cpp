/*
 * Shows the family's accounts in a dialog and runs the switch when one is tapped. show() works out
 * the place, hands the dropdown to the view as a property and waits for the dialog to end.
 * Meanwhile accountClickNow() checks the tapped row, awaits the select callback and closes the
 * dropdown. A tap and a dismissed dialog both end in markClosed(), whose open flag lets the close
 * callback run only once.
 */
#include "features/account/switcher/user_dropdown.h"

#include "shared/widgets/app_dialogs.h"
#include "features/account/account_entry.h"

#include "core/layout/window_layout.h"
#include "core/sizing/size_extension.h"
#include "core/sizing/size_units.h"
#include "core/toast/app_toast.h"
#include "core/user/user_storage.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

namespace movra::features::account {

namespace {

const QUrl kView(QStringLiteral("qrc:/qt/qml/Movra/Features/Account/Switcher/qml/UserDropdown.qml"));

} // namespace

UserDropdown::UserDropdown(std::vector<UserAccountBean> userList, UserDropdownPlacement placement, Close onClose,
                           Select onSelect, QObject *parent)
    : QObject(parent), userList_(std::move(userList)), placement_(placement), onClose_(std::move(onClose)),
      onSelect_(std::move(onSelect))
{}

UserDropdown::~UserDropdown() = default;

QPointF UserDropdown::anchorPoint(QQuickItem *anchor)
{
    // An item outside a window has no scene position to offer, so it is treated like a missing
    // anchor.
    if (!anchor || !anchor->window())
        return {};
    return anchor->mapToScene(QPointF(core::landscapeRpx(63), core::landscapeRpx(90)));
}

QCoro::Task<void> UserDropdown::show(std::vector<UserAccountBean> userList, QQuickItem *anchor, Close onClose,
                                     Select onSelect)
{
    const double windowWidth = core::SizeUnits::current().width;
    const UserDropdownPlacement placement =
        UserDropdownPlacement::place(windowWidth, core::isPhonePortrait(), anchorPoint(anchor));
    // Created without a parent: show() itself deletes it on both ways out, and through
    // deleteLater(), so that calls still running on the object can finish first.
    auto *dropdown = new UserDropdown(std::move(userList), placement, std::move(onClose), std::move(onSelect));
    // Turns null if the object is destroyed while the dialog is up, which keeps the clean-up below
    // from touching it.
    QPointer<UserDropdown> guard(dropdown);
    const QVariantMap properties{{QStringLiteral("dropdown"), QVariant::fromValue<QObject *>(dropdown)}};
    shared::DialogOptions options;
    options.barrierDismissible = true;
    options.barrierOpacity = 0.4;
    try {
        co_await shared::AppDialogs::show(kView, properties, options);
    } catch (...) {
        // The same clean-up as on the normal way out, so the close callback also runs when showing
        // the dialog fails; the caller then gets the exception.
        if (guard) {
            guard->markClosed();
            guard->deleteLater();
        }
        throw;
    }
    if (guard) {
        guard->markClosed();
        guard->deleteLater();
    }
}

QVariantList UserDropdown::userListForView() const
{
    QVariantList rows;
    for (const UserAccountBean &account : userList_) {
        // A missing device list and an empty one are treated alike: hasDevice is false and the
        // default bean stands in for the first device.
        const auto devices = account.deviceList.value_or(std::vector<DeviceInfoBean>{});
        const DeviceInfoBean first = devices.empty() ? DeviceInfoBean{} : devices.front();
        rows.append(QVariantMap{{QStringLiteral("avatarUrl"), account.avatarUrl.value_or(QString())},
                                {QStringLiteral("fallbackUrl"), defaultAvatarUrl()},
                                {QStringLiteral("nickName"), account.nickName.value_or(QString())},
                                {QStringLiteral("isCurrent"), account.defaultCheck == 1},
                                {QStringLiteral("isMain"), account.defaultChild == 0},
                                {QStringLiteral("hasDevice"), !devices.empty()},
                                {QStringLiteral("device"), first.device.value_or(QString())},
                                {QStringLiteral("time"), first.time.value_or(QString())}});
    }
    return rows;
}

void UserDropdown::accountClick(int index)
{
    // The view cannot await a task, so the result is dropped and the coroutine runs on by itself.
    accountClickNow(index);
}

QCoro::Task<void> UserDropdown::accountClickNow(int index)
{
    // One switch at a time: further taps wait for it to end.
    if (switching_ || !open_ || index < 0 || index >= int(userList_.size()))
        co_return;
    // A copy, since the list belongs to the dropdown and may be gone when the wait below ends,
    // while the name is still needed for the toast.
    const UserAccountBean account = userList_[index];
    // Missing ids are compared as empty strings, so an account without an id counts as the current
    // one while no id is stored.
    if (account.domainId.value_or(QString()) == core::UserStorage::domainIdOrNull().value_or(QString())) {
        core::AppToast::show(QStringLiteral("已是当前账户"));
        close();
        co_return;
    }
    setSwitching(true);
    QPointer<UserDropdown> self(this);
    // The callable is copied into this coroutine because a lambda coroutine reaches its captures
    // through the function object, which must outlive the wait even if the dropdown does not.
    const Select select = onSelect_;
    const bool switched = co_await select(account);
    // The dialog may have been dismissed during the wait. The outcome of the switch is then left
    // without a toast, and no member is touched.
    if (!self || !self->open_)
        co_return;
    self->setSwitching(false);
    if (switched) {
        self->close();
        const QString name = account.nickName.value_or(QString());
        core::AppToast::show(name.isEmpty() ? QStringLiteral("切换账户成功")
                                            : QStringLiteral("已切换到") + name + QStringLiteral("的账户"));
    } else {
        core::AppToast::show(QStringLiteral("切换账户异常"));
        self->close();
    }
}

void UserDropdown::close()
{
    if (!open_)
        return;
    emit closeRequested();
    // Once the dialog has gone, show() calls markClosed() again; the cleared flag makes that
    // second call do nothing.
    markClosed();
}

void UserDropdown::markClosed()
{
    if (!open_)
        return;
    open_ = false;
    // The member is emptied before the call, so what the callback captured is released once it has
    // run, and coming back here cannot run it twice.
    if (auto onClose = std::exchange(onClose_, nullptr))
        onClose();
}

void UserDropdown::setSwitching(bool switching)
{
    if (switching_ == switching)
        return;
    switching_ = switching;
    emit switchingChanged();
}

} // namespace movra::features::account

#include "moc_user_dropdown.cpp"
