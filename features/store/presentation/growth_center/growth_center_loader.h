#pragma once

// Fills the growth center from the store's and the PK games' endpoints.
// Every failure reaches the caller; a group of requests started together
// fails as one CombinedLoadError ("加载失败").

#include "features/store/presentation/growth_center/growth_center_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::game {
class GameRepository;
}

namespace movra::features::store {

class StoreRepository;

class GrowthCenterLoader
{
public:
    GrowthCenterLoader(std::shared_ptr<StoreRepository> store, std::shared_ptr<game::GameRepository> game);

    // Logged in: the user goods, the index goods and the PK information
    // together, then (only when they all succeeded) the week rank, the
    // month rank and the claim list together. Logged out: the index goods
    // alone, empty rank tabs and no claims. The lists as received.
    QCoro::Task<GrowthCenterState> load(bool loggedIn) const;
    // The user goods, the PK information and the claim list, one after
    // another; for a logged-in pupil.
    QCoro::Task<GrowthCenterTaskUpdate> loadTaskUpdate() const;

    const std::shared_ptr<StoreRepository> &store() const { return store_; }
    const std::shared_ptr<game::GameRepository> &game() const { return game_; }

private:
    std::shared_ptr<StoreRepository> store_;
    std::shared_ptr<game::GameRepository> game_;
};

} // namespace movra::features::store
