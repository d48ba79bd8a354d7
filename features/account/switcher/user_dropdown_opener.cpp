/*
 * Drives the profile picture in two ways: a listener on the user provider announces avatar and
 * nickname changes, and a tap runs a coroutine that goes from login check to account list to
 * dropdown. Both find their container through the same lookup. The busy flag spans loading and
 * showing, and one subscription, opened before the load, is kept until the dropdown is done. The
 * login prompt is a single function shared by every instance.
 */
#include "features/account/switcher/user_dropdown_opener.h"

#include "platform/state/engine_container.h"
#include "features/account/child_account/check_account_controller.h"
#include "features/account/login/login_modal.h"
#include "features/account/switcher/user_dropdown.h"

#include "core/auth/auth_notifier.h"
#include "core/logger/app_log.h"
#include "core/user/user_notifier.h"
#include "core/user/user_storage.h"
#include "platform/state/provider.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::features::account {

namespace {

void showLoginModal(QObject *context)
{
    LoginModal::show(context);
}

UserDropdownOpener::LoginPrompt &loginPrompt()
{
    static UserDropdownOpener::LoginPrompt prompt = &showLoginModal;
    return prompt;
}

} // namespace

UserDropdownOpener::UserDropdownOpener(QObject *parent) : QObject(parent) {}

UserDropdownOpener::~UserDropdownOpener() = default;

void UserDropdownOpener::setContainer(platform::Container *container)
{
    container_ = container;
    watchProfile();
}

void UserDropdownOpener::setLoginPrompt(LoginPrompt prompt)
{
    // An empty function restores the default, so the stored prompt can be called without a check.
    loginPrompt() = prompt ? std::move(prompt) : LoginPrompt(&showLoginModal);
}

platform::Container *UserDropdownOpener::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void UserDropdownOpener::componentComplete()
{
    watchProfile();
}

void UserDropdownOpener::watchProfile()
{
    platform::Container *scope = container();
    // Dropped before the null check, so that without a container the getters return empty strings
    // instead of the profile of the previous one.
    profile_ = {};
    if (!scope)
        return;
    profile_ = scope->listen(core::userProvider, [this](const std::optional<core::UserInfo> &) { emit profileChanged(); });
    // Bindings must reread now: the source has changed, even if the user in it never changes
    // afterwards.
    emit profileChanged();
}

QString UserDropdownOpener::avatarUrl() const
{
    if (!profile_.isActive())
        return {};
    const auto &user = profile_.read();
    return user ? user->avatarUrl.value_or(QString()) : QString();
}

QString UserDropdownOpener::nickName() const
{
    if (!profile_.isActive())
        return {};
    const auto &user = profile_.read();
    return user ? user->nickName.value_or(QString()) : QString();
}

void UserDropdownOpener::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

void UserDropdownOpener::open(QQuickItem *anchor)
{
    openNow(anchor);
}

QCoro::Task<void> UserDropdownOpener::openNow(QQuickItem *anchor)
{
    platform::Container *scope = container();
    // Tested before the first suspension, so a tap during loading or while the dropdown is open
    // ends here.
    if (busy_ || !scope)
        co_return;
    const QString domainId = core::UserStorage::domainIdOrNull().value_or(QString());
    if (!scope->read(core::authProvider).isLoggedIn || domainId.isEmpty()) {
        // Copied, so that replacing the prompt during the call does not destroy the function being
        // run.
        const LoginPrompt prompt = loginPrompt();
        prompt(this);
        co_return;
    }

    // The opener or the anchor can be destroyed while the coroutine is suspended; these guards
    // tell afterwards which of them may still be touched.
    QPointer<UserDropdownOpener> self(this);
    QPointer<QQuickItem> view(anchor);
    setBusy(true);
    const auto &provider = checkAccountControllerProvider(CheckAccountKey{domainId, {}});
    // Held from the start, so that the controller that loaded the list is the
    // one that switches; it lives exactly as long as the dropdown is open.
    auto subscription = std::make_shared<platform::ProviderSubscription>(
        scope->listen(provider, [](const platform::AsyncValue<CheckAccountState> &) {}));
    std::optional<CheckAccountState> accounts;
    try {
        accounts = co_await scope->readFuture(provider);
    } catch (...) {
        // Nothing opens and nothing is shown.
        core::AppLog::warning(QStringLiteral("账户列表加载失败"));
    }
    if (!self) {
        subscription->close();
        co_return;
    }
    // The list failed to load or the anchor is gone. Busy must be cleared here too, or later taps
    // would be ignored.
    if (!accounts || !view) {
        subscription->close();
        setBusy(false);
        co_return;
    }

    CheckAccountController &controller = scope->read(provider.notifier());
    UserDropdown::Close onClose = [subscription] { subscription->close(); };
    // The lambda refers to the controller by reference and carries the retain() result beside it,
    // so that handle lasts as long as the callback.
    UserDropdown::Select onSelect = [&controller, keep = controller.retain()](UserAccountBean account) {
        return controller.switchTo(std::move(account));
    };
    try {
        auto shown = UserDropdown::show(accounts->userList, view, std::move(onClose), std::move(onSelect));
        co_await std::move(shown);
    } catch (...) {
        core::AppLog::error(QStringLiteral("账户下拉框无法打开"), std::current_exception());
    }
    // Also reached when showing failed, where the close callback may not have run.
    subscription->close();
    if (self)
        self->setBusy(false);
}

} // namespace movra::features::account

#include "moc_user_dropdown_opener.cpp"
