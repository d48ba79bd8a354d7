/*
 * Loads a family's accounts, shows them through the presenter and tells whether one was entered.
 * The coordinator and a running selectAccount() share one State, so dispose() still reaches a
 * choice that outlives its coordinator. The subscription opened before the load keeps the
 * auto-disposed controller alive until the choice ends or dispose() closes it.
 */
#include "features/account/child_account/login_child_account_coordinator.h"

#include "features/account/child_account/check_account_controller.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/provider.h"

#include <QPointer>

namespace movra::features::account {

struct LoginChildAccountCoordinator::State
{
    // Not owned: the container must outlive a running choice, not just the coordinator.
    platform::Container *container = nullptr;
    ModalPresenter present;
    bool disposed = false;
    bool selecting = false;
    platform::ProviderSubscription subscription;
    // Which selection opened `subscription`.
    quint64 subscriptionOwner = 0;
    quint64 lastSelection = 0;

    void closeSubscription()
    {
        subscription.close();
        subscription = {};
        subscriptionOwner = 0;
    }
};

LoginChildAccountCoordinator::LoginChildAccountCoordinator(platform::Container &container)
    : state_(std::make_shared<State>())
{
    state_->container = &container;
    state_->present = &CheckAccountModal::show;
}

LoginChildAccountCoordinator::~LoginChildAccountCoordinator()
{
    dispose();
}

void LoginChildAccountCoordinator::setModalPresenter(ModalPresenter presenter)
{
    state_->present = std::move(presenter);
}

void LoginChildAccountCoordinator::dispose()
{
    // A waiting choice is not interrupted; it reads this flag after its waits and then answers
    // false.
    state_->disposed = true;
    state_->closeSubscription();
}

QCoro::Task<bool> LoginChildAccountCoordinator::selectAccount(QObject *viewContext, QString domainId,
                                                              QString loginToken)
{
    // The coroutine keeps the state, not the coordinator, which the page
    // may destroy while the choice waits.
    const std::shared_ptr<State> state = state_;
    const QPointer<QObject> context(viewContext);
    if (state->disposed || state->selecting || !context)
        co_return false;
    state->selecting = true;
    const quint64 selection = ++state->lastSelection;

    platform::Container &container = *state->container;
    const auto &provider = checkAccountControllerProvider(CheckAccountKey{domainId, loginToken});
    // The listener does nothing; the subscription alone keeps the provider from being disposed
    // between the load and the switch.
    state->subscription = container.listen(provider, [](const platform::AsyncValue<CheckAccountState> &) {});
    state->subscriptionOwner = selection;

    // The presenter returns no result, so the callback reports through this flag; a dismissed
    // dialog leaves it false.
    const auto entered = std::make_shared<bool>(false);
    std::exception_ptr failure;
    try {
        const CheckAccountState accounts = co_await container.readFuture(provider);
        if (!state->disposed && context) {
            CheckAccountController &controller = container.read(provider.notifier());
            // The retained handle keeps the controller reference valid if dispose() closes the
            // subscription while the modal is still up.
            CheckAccountModal::SwitchAction switchTo = [&controller, keep = controller.retain()](
                                                           UserAccountBean account) {
                return controller.switchTo(std::move(account));
            };
            CheckAccountModal::Selected onSelected = [entered] { *entered = true; };
            const ModalPresenter present = state->present;
            QString topText = accounts.topText.value_or(QString());
            std::vector<UserAccountBean> userList = accounts.userList;
            auto shown = present(context, std::move(onSelected), std::move(switchTo), std::move(topText),
                                 std::move(userList));
            co_await std::move(shown);
        }
    } catch (...) {
        failure = std::current_exception();
    }

    // Read after the waits, as the page may have gone meanwhile; then neither a toast nor a
    // success follows.
    const bool live = !state->disposed && context;
    if (failure && live && !core::wasNetworkErrorNotified(failure))
        core::AppToast::show(core::userFacingErrorMessage(failure));
    // dispose() resets the owner to 0, so selection 1 then finds 0 instead of its own number and
    // leaves the subscription alone.
    if (state->subscriptionOwner == selection)
        state->closeSubscription();
    state->selecting = false;
    co_return live && *entered;
}

} // namespace movra::features::account
