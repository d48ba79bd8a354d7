/*
 * Connects the QML deletion page to the deletion controller. watch subscribes to the provider in
 * the chosen container and turns state changes into stateChanged, which makes the bound properties
 * read again. A submit asks for confirmation, runs the controller and then goes to the home
 * location or shows a failure toast. The page may be destroyed during the dialog or the request,
 * so a QPointer is tested after both.
 */
#include "features/account/deletion/account_deletion_page.h"

#include "platform/state/engine_container.h"
#include "features/account/deletion/account_deletion_controller.h"

#include "shared/widgets/confirm_popup_dialog.h"

#include "core/auth/auth_session.h"
#include "core/logger/app_log.h"
#include "core/sizing/size_extension.h"
#include "core/toast/app_toast.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include <QPointer>

namespace movra::features::account {

namespace {

QCoro::Task<std::optional<bool>> confirmDeletion()
{
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确认");
    // A tap outside closes the dialog without a confirmation, which handleSubmitNow treats like a
    // cancel.
    options.barrierDismissible = true;
    options.width = core::rpx(650);
    options.messageFontSize = 16;
    const QString title = QStringLiteral("确认注销");
    const QString message = QStringLiteral("您确认要注销账户吗？");
    co_return co_await shared::ConfirmPopupDialog::show(title, message, options);
}

} // namespace

AccountDeletionPage::AccountDeletionPage(QObject *parent) : QObject(parent), confirm_(&confirmDeletion) {}

AccountDeletionPage::~AccountDeletionPage() = default;

QCoro::Task<void> AccountDeletionPage::push(platform::Router &router)
{
    const QString location = QString::fromLatin1(kPath);
    co_await router::navigate(router, router::NavMode::push, location);
}

void AccountDeletionPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void AccountDeletionPage::setConfirm(Confirm confirm)
{
    confirm_ = std::move(confirm);
}

platform::Container *AccountDeletionPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void AccountDeletionPage::componentComplete()
{
    watch();
}

void AccountDeletionPage::watch()
{
    // Drops the previous subscription first, since watch runs from both setContainer and
    // componentComplete. If no container is found, the page stays without a subscription and the
    // getters return their fallbacks.
    state_ = {};
    if (platform::Container *scope = container()) {
        state_ = scope->listen(accountDeletionControllerProvider,
                               [this](const AccountDeletionState &) { emit stateChanged(); });
        emit stateChanged();
    }
}

QString AccountDeletionPage::selectReason() const
{
    // Bindings can read this before a container is known; they get an empty string then, and
    // stateChanged makes them read again once watch has subscribed.
    return state_.isActive() ? state_.read().selectReason : QString();
}

bool AccountDeletionPage::isSubmitting() const
{
    return state_.isActive() && state_.read().isSubmitting;
}

void AccountDeletionPage::changeReason(const QString &reason)
{
    if (platform::Container *scope = container(); scope && state_.isActive())
        scope->read(accountDeletionControllerProvider.notifier()).changeReason(reason);
}

void AccountDeletionPage::handleSubmit()
{
    handleSubmitNow();
}

QCoro::Task<void> AccountDeletionPage::handleSubmitNow()
{
    platform::Container *scope = container();
    // A tap during a running deletion opens no dialog. The controller checks isSubmitting again in
    // submit, because the state can change while the dialog is open.
    if (!scope || !state_.isActive() || isSubmitting())
        co_return;
    QPointer<AccountDeletionPage> self(this);
    std::optional<bool> answer;
    try {
        // The local copy keeps the callable and its captures alive until its task ends, even if
        // setConfirm replaces confirm_ or the page is destroyed meanwhile.
        const Confirm confirm = confirm_;
        answer = co_await confirm();
    } catch (...) {
        core::AppLog::error(QStringLiteral("注销确认框无法打开"), std::current_exception());
    }
    // An empty optional compares unequal to true, so a dismissed dialog, a cancel and a dialog
    // that failed to open all stop here.
    if (!self || answer != true)
        co_return;

    AccountDeletionController &controller = scope->read(accountDeletionControllerProvider.notifier());
    // The page's subscription may end during the request, and the provider disposes itself when
    // unwatched, so this handle holds the controller while submit runs.
    const auto keep = controller.retain();
    const bool deleted = co_await controller.submit();
    // A page that has gone neither navigates nor shows a toast, though the deletion itself has
    // already run to its end.
    if (!self)
        co_return;
    if (deleted) {
        auto router = scope->read(router::appRouterProvider);
        const QString home = QString::fromLatin1(core::AuthSession::kHomeLocation);
        co_await router::navigate(*router, router::NavMode::go, home);
    } else {
        core::AppToast::show(QStringLiteral("注销失败，请稍后重试"));
    }
}

} // namespace movra::features::account

#include "moc_account_deletion_page.cpp"
