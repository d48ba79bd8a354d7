/*
 * Loads the growth center's state and keeps it current. build() creates the loader; the full
 * refresh, the task update and the rank refresh then fetch their data and publish it with
 * setState(). These three share one pattern: note the gate's generation, await the reply, drop it
 * when isActive() no longer holds, and combine it with the state as it stands after the await.
 * Claims and the customer service call the store repository directly.
 */
#include "features/store/presentation/growth_center/growth_center_controller.h"

#include "features/store/data/repositories/store_repository.h"

#include "features/common/data/customer_service_launcher.h"
#include "features/game/data/repositories/game_repository.h"

#include "core/auth/auth_notifier.h"

#include <functional>

namespace movra::features::store {

const platform::AsyncNotifierProvider<GrowthCenterController> growthCenterControllerProvider{
    {.autoDispose = true, .name = "growthCenterControllerProvider"}};

QCoro::Task<GrowthCenterState> GrowthCenterController::build()
{
    auto self = retain();
    // Makes requests begun before this rebuild stale, so their replies fail the isActive() test,
    // and resets refreshing_ so that a new refresh does not depend on an old run.
    gate_.invalidate();
    refreshing_ = {};
    loader_.emplace(ref().read(storeRepositoryProvider), ref().read(game::gameRepositoryProvider));
    auto loading = load();
    co_return co_await std::move(loading);
}

QCoro::Task<GrowthCenterState> GrowthCenterController::load()
{
    // Read once per load: a login change does not rebuild the page's data.
    const bool loggedIn = ref().read(core::authProvider).isLoggedIn;
    // A copy in this coroutine's frame, because build() can replace loader_ while the load is
    // suspended.
    const GrowthCenterLoader loader = *loader_;
    auto loading = loader.load(loggedIn);
    co_return co_await std::move(loading);
}

QCoro::Task<void> GrowthCenterController::refresh()
{
    auto self = retain();
    const platform::RequestGate::Token generation = gate_.generation();
    std::function<QCoro::Task<void>()> start = [this, self, generation]() { return runRefresh(generation); };
    auto joining = refreshing_.run(std::move(start));
    co_await std::move(joining);
}

QCoro::Task<void> GrowthCenterController::runRefresh(platform::RequestGate::Token generation)
{
    auto self = retain();
    if (!loader_)
        co_return;
    auto loading = load();
    GrowthCenterState loaded = co_await std::move(loading);
    if (!isActive(gate_, generation))
        co_return;
    // The user may have switched tabs during the load, so the tab now shown wins over the one in
    // the loaded state.
    if (const GrowthCenterState *shown = state().valueOrNull())
        loaded.pkTabIndex = shown->pkTabIndex;
    setState(State::data(std::move(loaded)));
}

QCoro::Task<GrowthCenterClaimResult> GrowthCenterController::claimTask(TaskBean task)
{
    auto self = retain();
    const qint64 taskId = task.taskId.value_or(0);
    const std::shared_ptr<StoreRepository> repository = loader_ ? loader_->store() : ref().read(storeRepositoryProvider);
    auto claiming = task.taskType == TaskType::daily ? repository->finishTaskDaily(taskId) : repository->finishTask(taskId);
    // A failed claim propagates from here. After it the claim counts, so a failed update is only
    // stored in updateError, and the caller can tell the two apart.
    co_await std::move(claiming);
    GrowthCenterClaimResult result;
    try {
        auto updating = refreshAfterTask();
        co_await std::move(updating);
    } catch (...) {
        result.updateError = std::current_exception();
    }
    co_return result;
}

QCoro::Task<void> GrowthCenterController::refreshAfterTask()
{
    auto self = retain();
    if (!mounted() || !state().valueOrNull() || !loader_)
        co_return;
    const platform::RequestGate::Token generation = gate_.generation();
    const GrowthCenterLoader loader = *loader_;
    auto loading = loader.loadTaskUpdate();
    const GrowthCenterTaskUpdate update = co_await std::move(loading);
    if (!isActive(gate_, generation))
        co_return;
    // The update is applied to the state read after the await, so a tab switch made in the
    // meantime is not overwritten by an older copy.
    if (const GrowthCenterState *shown = state().valueOrNull())
        setState(State::data(update.appliedTo(*shown)));
}

void GrowthCenterController::switchPkTab(int tabIndex)
{
    if (!mounted())
        return;
    const GrowthCenterState *shown = state().valueOrNull();
    if (!shown || shown->pkTabIndex == tabIndex)
        return;
    // Only the selection changes here; fetching that tab's ranking takes a separate
    // refreshPkRank().
    GrowthCenterState next = *shown;
    next.pkTabIndex = tabIndex;
    setState(State::data(std::move(next)));
}

QCoro::Task<void> GrowthCenterController::refreshPkRank()
{
    auto self = retain();
    if (!mounted() || !loader_)
        co_return;
    const GrowthCenterState *shown = state().valueOrNull();
    if (!shown)
        co_return;
    const platform::RequestGate::Token generation = gate_.generation();
    // Fixed before the request, because it picks both the call and the field the reply goes into.
    // When the user switches from week to month meanwhile, the week's reply still lands in
    // weekRank.
    const int tab = shown->pkTabIndex;
    const std::shared_ptr<game::GameRepository> repository = loader_->game();
    auto loading = tab == kWeekRankTab ? repository->getWeekPkRank() : repository->getMonthPkRank();
    const auto reply = co_await std::move(loading);
    if (!isActive(gate_, generation))
        co_return;
    // Read again, since a setState() during the await may have replaced what `shown` pointed to.
    const GrowthCenterState *current = state().valueOrNull();
    if (!current)
        co_return;
    GrowthCenterState next = *current;
    (tab == kWeekRankTab ? next.weekRank : next.monthRank) = game::PkRankTabData::fromBean(reply.data);
    setState(State::data(std::move(next)));
}

QCoro::Task<CustomerServiceResult> GrowthCenterController::launchPhysicalGoodsCustomer()
{
    auto self = retain();
    // Without a loader the repository comes from its provider, so this works before build() has
    // created one; claimTask() does the same.
    const std::shared_ptr<StoreRepository> repository = loader_ ? loader_->store() : ref().read(storeRepositoryProvider);
    const std::shared_ptr<common::CustomerServiceLauncher> launcher =
        ref().read(common::customerServiceLauncherProvider);
    auto looking = repository->getGoodsAddVtData();
    GoodsVtCodeBean data = (co_await std::move(looking)).data;
    // The launcher is passed by reference, so the shared_ptr in this frame must live until the
    // await ends. A failed getGoodsAddVtData() propagates, while a failed launch comes back as not
    // launched.
    auto opening = openPhysicalGoodsCustomerService(std::move(data), *launcher);
    co_return co_await std::move(opening);
}

} // namespace movra::features::store
