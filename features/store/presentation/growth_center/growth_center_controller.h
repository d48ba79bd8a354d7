#pragma once

// The growth center page's state holder: the full load, the silent
// refresh (one at a time), the claims with the task update, the rank tabs
// and the physical prizes' customer service. Only build() advances the
// gate; the others read it, so a rebuild supersedes them and they never
// supersede each other. Every failure but build()'s reaches the caller and
// leaves the state as it was. Gone with the page.

#include "features/store/presentation/goods_exchange_flow.h"
#include "features/store/presentation/growth_center/growth_center_loader.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace movra::features::store {

// A claim the server accepted. `updateError` is the failure of the task
// update that followed it (the coins are credited all the same); null when
// the update landed or was dropped as stale.
struct GrowthCenterClaimResult
{
    std::exception_ptr updateError;
};

class GrowthCenterController : public platform::AsyncNotifier<GrowthCenterState>
{
public:
    QCoro::Task<GrowthCenterState> build() override;

    // Loads everything again without passing through loading or error;
    // joins the refresh in flight. The chosen rank tab stays.
    QCoro::Task<void> refresh();
    // The daily or the other claim path by taskType, then the task update.
    // A refused or failed claim raises and updates nothing.
    QCoro::Task<GrowthCenterClaimResult> claimTask(TaskBean task);
    // Reloads check-in, balance, tasks and claims; nothing without data.
    QCoro::Task<void> refreshAfterTask();
    // Shows tab 1 (week) or 2 (month); no request.
    void switchPkTab(int tabIndex);
    // Reloads the visible tab's rank into the slot of the tab noted at its start.
    QCoro::Task<void> refreshPkRank();
    QCoro::Task<CustomerServiceResult> launchPhysicalGoodsCustomer();

private:
    QCoro::Task<GrowthCenterState> load();
    QCoro::Task<void> runRefresh(platform::RequestGate::Token generation);

    std::optional<GrowthCenterLoader> loader_;
    platform::RequestGate gate_;
    platform::SingleFlight<void> refreshing_;
};

extern const platform::AsyncNotifierProvider<GrowthCenterController> growthCenterControllerProvider;

} // namespace movra::features::store
