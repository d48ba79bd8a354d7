/*
 * Turns the server's reply about a user's props into one state value and publishes a fresh one
 * after a purchase or the use of a card. Both actions take the same path: the repository call,
 * then a quiet reload that replaces the data in one step; a call that throws skips the reload.
 * build() has to run first, as it fills the repository pointer that load() and useCard() work
 * with.
 */
#include "features/game/presentation/my_prop_controller.h"

#include "features/game/data/game_providers.h"
#include "features/game/data/repositories/game_repository.h"
#include "features/store/data/repositories/store_repository.h"

#include "shared/utils/refresh_silently.h"

#include <utility>

namespace movra::features::game {

MyPropState myPropStateOf(const UserPkPropsBean &props)
{
    MyPropState state;
    state.gold = props.goldCoin.value_or(0);
    state.gameCount = props.gameCount.value_or(0);
    state.gameProps = props.gameProps.value_or(std::vector<PkGoodsBean>{});
    state.vitalityProps = props.vitalityProps.value_or(std::vector<PkGoodsBean>{});
    state.haveProps = props.haveProps.value_or(std::vector<UserPkHavePropBean>{});
    return state;
}

QCoro::Task<MyPropState> MyPropController::build()
{
    auto self = retain();
    games_ = ref().watch(gameRepositoryProvider);
    auto loading = load();
    co_return co_await std::move(loading);
}

QCoro::Task<MyPropState> MyPropController::load()
{
    auto self = retain();
    // A copy of the shared pointer keeps the repository alive across the await, even if build()
    // runs again and replaces games_.
    const std::shared_ptr<GameRepository> games = games_;
    auto loading = games->loadUserPkProps();
    const UserPkPropsBean props = (co_await std::move(loading)).data;
    co_return myPropStateOf(props);
}

bool MyPropController::canAfford(double price) const
{
    // Without a mounted notifier or loaded data the balance counts as 0, so a price of 0 still
    // passes and a price of 1 does not.
    const MyPropState *data = mounted() ? state().valueOrNull() : nullptr;
    const qint64 gold = data ? data->gold : 0;
    return static_cast<double>(gold) >= price;
}

QCoro::Task<void> MyPropController::refreshQuietly()
{
    auto self = retain();
    if (!mounted())
        co_return;
    auto loading = load();
    MyPropState next = co_await std::move(loading);
    // Checked again because the notifier can be unmounted while the load is suspended; the result
    // is then dropped.
    if (mounted())
        setState(State::data(std::move(next)));
}

QCoro::Task<void> MyPropController::reloadAfterAction()
{
    auto self = retain();
    // Both callbacks capture self besides this, so the notifier stays retained as long as the
    // helper holds either of them.
    auto reloading = shared::refreshSilently([this, self]() { return refreshQuietly(); },
                                             [this, self]() { return mounted(); });
    co_await std::move(reloading);
}

QCoro::Task<void> MyPropController::buy(qint64 goodsId)
{
    auto self = retain();
    const std::shared_ptr<store::StoreRepository> store = ref().read(store::storeRepositoryProvider);
    auto paying = store->userPayGoods(goodsId);
    co_await std::move(paying);
    auto reloading = reloadAfterAction();
    co_await std::move(reloading);
}

QCoro::Task<void> MyPropController::useCard(qint64 goodsId)
{
    auto self = retain();
    const std::shared_ptr<GameRepository> games = games_;
    auto using_ = games->usePkProps(goodsId);
    co_await std::move(using_);
    auto reloading = reloadAfterAction();
    co_await std::move(reloading);
}

} // namespace movra::features::game
