/*
 * Runs the payment for goodsId_ with the bool state as its lock: build() starts it at false, and
 * submit() holds it at true until the payment has ended.
 */
#include "features/store/presentation/exchange_goods_controller.h"

#include "features/store/data/repositories/store_repository.h"

#include "platform/state/ref.h"

#include <QScopeGuard>

namespace movra::features::store {

bool ExchangeGoodsController::build(platform::Ref &ref)
{
    repository_ = ref.watch(storeRepositoryProvider);
    return false;
}

QCoro::Task<bool> ExchangeGoodsController::submit()
{
    if (state())
        co_return false;
    const auto keep = retain();
    const std::shared_ptr<StoreRepository> repository = repository_;
    // Set before the first await, so a submit() arriving meanwhile returns false.
    setState(true);
    // setState is ignored once this notifier is gone.
    const auto done = qScopeGuard([this] { setState(false); });
    auto paying = repository->userPayGoods(goodsId_);
    co_await std::move(paying);
    co_return true;
}

} // namespace movra::features::store
