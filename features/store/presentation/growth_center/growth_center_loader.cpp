/*
 * Combines the replies of several endpoints into one GrowthCenterState, or into the smaller
 * GrowthCenterTaskUpdate that appliedTo() lays over a state already shown. load() works in two
 * groups of requests, and the second starts only once the first has passed its failure check;
 * loadTaskUpdate() awaits its requests in turn. Optional fields missing from a reply become empty
 * strings, empty lists or 0.
 */
#include "features/store/presentation/growth_center/growth_center_loader.h"

#include "features/store/data/repositories/store_repository.h"

#include "features/game/data/repositories/game_repository.h"

#include "platform/async/wait_all.h"

#include <optional>

namespace movra::features::store {

namespace {

// Wraps a reply in an optional so that a request made and a request skipped have the same task
// type. The conditionals in load() need that, and waitAll gets the same three kinds of task in
// both cases.
template<class T>
QCoro::Task<std::optional<T>> present(QCoro::Task<T> task)
{
    co_return co_await std::move(task);
}

// Completes without a request. load() tests the empty optional and leaves the fields concerned at
// their defaults.
template<class T>
QCoro::Task<std::optional<T>> absent()
{
    co_return std::nullopt;
}

// A missing status counts as 0, not checked in.
qint64 signCodeOf(const UserGoodsBean &goods)
{
    return goods.signStatus ? platform::codeOf(*goods.signStatus) : 0;
}

} // namespace

// Changes its own by-value copy, so pictures, goods, ranks and the chosen tab pass through
// untouched.
GrowthCenterState GrowthCenterTaskUpdate::appliedTo(GrowthCenterState state) const
{
    state.signStatus = signStatus;
    state.goldCoin = goldCoin;
    state.taskList = taskList;
    state.dailyTaskList = dailyTaskList;
    state.claimList = claimList;
    return state;
}

GrowthCenterLoader::GrowthCenterLoader(std::shared_ptr<StoreRepository> store,
                                       std::shared_ptr<game::GameRepository> game)
    : store_(std::move(store)), game_(std::move(game))
{}

QCoro::Task<GrowthCenterState> GrowthCenterLoader::load(bool loggedIn) const
{
    // The copies live in the coroutine frame and keep both repositories alive across the
    // suspensions; no member is read after the first co_await.
    const auto store = store_;
    const auto game = game_;
    auto userGoods = loggedIn ? present(store->getUserGoodsIndex()) : absent<StoreRepository::Data<UserGoodsBean>>();
    auto indexGoods = store->getIndexGoodsList();
    auto pkInfo = loggedIn ? present(game->loadUserPkInfo()) : absent<game::GameRepository::Data<game::SysDictionaryBean>>();
    auto first = platform::waitAll(std::move(userGoods), std::move(indexGoods), std::move(pkInfo));
    auto [goodsReply, indexReply, pkReply] = co_await std::move(first);
    // Must come before the value() calls below, which count on successful replies.
    platform::throwIfAnyFailed(goodsReply, indexReply, pkReply);

    GrowthCenterState state;
    if (const auto &goods = goodsReply.value()) {
        const UserGoodsBean &bean = goods->data;
        state.topBg = bean.indexBackgroundUrl.value_or(QString());
        state.topBgPad = bean.indexBackgroundPadUrl.value_or(QString());
        state.topIconGif = bean.indexRoleUrl.value_or(QString());
        state.rolePetUrl = bean.rolePetUrl.value_or(QString());
        state.signStatus = signCodeOf(bean);
        state.taskList = bean.taskList.value_or(std::vector<TaskBean>{});
        state.dailyTaskList = bean.dailyTaskList.value_or(std::vector<TaskBean>{});
    }
    if (const auto &pk = pkReply.value())
        state.goldCoin = pk->data.goldCoin.value_or(0);
    state.goodsList = indexReply.value().data.goodsList.value_or(std::vector<StoreGoodsBean>{});
    state.pkTabIndex = kWeekRankTab;
    if (!loggedIn)
        co_return state;

    auto week = game->getWeekPkRank();
    auto month = game->getMonthPkRank();
    auto claims = store->claimTaskList();
    auto second = platform::waitAll(std::move(week), std::move(month), std::move(claims));
    auto [weekReply, monthReply, claimReply] = co_await std::move(second);
    platform::throwIfAnyFailed(weekReply, monthReply, claimReply);
    state.weekRank = game::PkRankTabData::fromBean(weekReply.value().data);
    state.monthRank = game::PkRankTabData::fromBean(monthReply.value().data);
    state.claimList = std::move(claimReply.value().data);
    co_return state;
}

// A failure leaves the coroutine before the next request starts, so the caller gets all five
// fields or none.
QCoro::Task<GrowthCenterTaskUpdate> GrowthCenterLoader::loadTaskUpdate() const
{
    const auto store = store_;
    const auto game = game_;
    auto goodsLoading = store->getUserGoodsIndex();
    const UserGoodsBean goods = (co_await std::move(goodsLoading)).data;
    auto pkLoading = game->loadUserPkInfo();
    const auto pk = (co_await std::move(pkLoading)).data;
    auto claimLoading = store->claimTaskList();
    auto claims = co_await std::move(claimLoading);
    co_return GrowthCenterTaskUpdate{.signStatus = signCodeOf(goods),
                                     .goldCoin = pk.goldCoin.value_or(0),
                                     .taskList = goods.taskList.value_or(std::vector<TaskBean>{}),
                                     .dailyTaskList = goods.dailyTaskList.value_or(std::vector<TaskBean>{}),
                                     .claimList = std::move(claims.data)};
}

} // namespace movra::features::store
