#pragma once

// The props page's state and its server work: the load of the props, the
// balance and today's games; a purchase with gold and the use of a stamina
// card, each followed by a reload that publishes new data without a loading
// state. Once the server has accepted a purchase or a use, a failing reload
// is only toasted (the old content stays): the action itself succeeded.

#include "features/game/data/models/game_pk_beans.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::game {

class GameRepository;

struct MyPropState
{
    qint64 gold = 0;
    qint64 gameCount = 0;
    std::vector<PkGoodsBean> gameProps;
    std::vector<PkGoodsBean> vitalityProps;
    std::vector<UserPkHavePropBean> haveProps;

    bool operator==(const MyPropState &) const = default;
};

// The state of a props reply, with 0 and empty lists for what is absent.
MyPropState myPropStateOf(const UserPkPropsBean &props);

class MyPropController : public platform::AsyncNotifier<MyPropState>
{
public:
    QCoro::Task<MyPropState> build() override;

    // Whether the balance covers `price`; the balance is 0 without data.
    bool canAfford(double price) const;
    // The purchase, then the reload; a refusal or a failure of the purchase
    // propagates, a failure of the reload is toasted unless already shown.
    QCoro::Task<void> buy(qint64 goodsId);
    // The same for the use of a card.
    QCoro::Task<void> useCard(qint64 goodsId);

private:
    QCoro::Task<MyPropState> load();
    // Reloads and publishes the result while this is still the provider's
    // notifier; a failure propagates.
    QCoro::Task<void> refreshQuietly();
    QCoro::Task<void> reloadAfterAction();

    std::shared_ptr<GameRepository> games_;
};

inline const platform::AsyncNotifierProvider<MyPropController> myPropControllerProvider{
    {.autoDispose = true, .name = "myPropControllerProvider"}};

} // namespace movra::features::game
