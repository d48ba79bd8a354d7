/*
 * Adapts LoginChildAccountCoordinator to the ChildAccountSelection interface. make returns a
 * wrapper that owns one coordinator and forwards to it, so code using the interface does not
 * depend on the coordinator's header.
 */
#include "features/account/login/child_account_selection.h"

#include "features/account/child_account/login_child_account_coordinator.h"

namespace movra::features::account {

namespace {

class CoordinatorSelection final : public ChildAccountSelection
{
public:
    explicit CoordinatorSelection(platform::Container &container) : coordinator_(container) {}

    QCoro::Task<bool> selectAccount(QObject *viewContext, QString domainId, QString loginToken) override
    {
        // Hands back the coordinator's own task instead of awaiting it, so its result and
        // exceptions reach the caller unchanged.
        return coordinator_.selectAccount(viewContext, std::move(domainId), std::move(loginToken));
    }
    void dispose() override { coordinator_.dispose(); }

private:
    LoginChildAccountCoordinator coordinator_;
};

} // namespace

std::unique_ptr<ChildAccountSelection> ChildAccountSelection::make(platform::Container &container)
{
    return std::make_unique<CoordinatorSelection>(container);
}

} // namespace movra::features::account
