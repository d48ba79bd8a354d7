#pragma once

// Whether a payment for one goods item is in flight: the one guard against
// paying twice. One member per goods id, gone when no popup watches it.

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QtGlobal>

#include <memory>

namespace movra::features::store {

class StoreRepository;

class ExchangeGoodsController : public platform::Notifier<bool>
{
public:
    explicit ExchangeGoodsController(qint64 goodsId) : goodsId_(goodsId) {}

    bool build(platform::Ref &ref) override;

    qint64 goodsId() const { return goodsId_; }
    // Pays the item: false at once while a payment runs, true once the
    // server took it; a refusal or failure propagates.
    QCoro::Task<bool> submit();

private:
    qint64 goodsId_;
    std::shared_ptr<StoreRepository> repository_;
};

inline const platform::NotifierProviderFamily<ExchangeGoodsController, qint64> exchangeGoodsControllerProvider{
    {.autoDispose = true, .name = "exchangeGoodsControllerProvider"}};

} // namespace movra::features::store
