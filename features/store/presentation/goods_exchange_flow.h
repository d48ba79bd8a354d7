#pragma once

// The exchange of one goods item of the coin store: the login and stock
// checks, the exchange popup, the customer service of physical prizes and
// the success popup. Run by the growth center and the mall; each caller
// decides what to refresh afterwards.

#include "features/store/data/models/store_beans.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

namespace movra::platform {
class Container;
}

namespace movra::features::common {
class CustomerServiceLauncher;
}

namespace movra::features::store {

// What a confirmed exchange popup yields: a physical prize for the customer
// service, or a virtual item the server has been paid for.
enum class ExchangeGoodsAction { physical, paid };

// The exchange kinds the popup knows.
inline constexpr int kPhysicalExchange = 1;
inline constexpr int kVirtualExchange = 2;

struct CustomerServiceResult
{
    bool launched = false;
    std::optional<QString> qrUrl;
};

// Opens the customer-service mini program when `data` names it (appId and
// pagePath not empty), the QR address passed URI-encoded; a launcher that
// fails counts as not launched. The QR address rides along either way.
QCoro::Task<CustomerServiceResult> openPhysicalGoodsCustomerService(GoodsVtCodeBean data,
                                                                    common::CustomerServiceLauncher &launcher);

class GoodsExchangeFlow
{
public:
    GoodsExchangeFlow() = delete;

    static constexpr const char *kOwned = "已拥有，不可重复购买！";
    static constexpr const char *kSoldOut = "该道具已售空，请选择其他道具";
    static constexpr const char *kBadGoods = "商品信息异常，请稍后重试";
    static constexpr const char *kPhysicalTip = "实物兑换需要添加客服微信";
    static constexpr const char *kCustomerServiceTitle = "添加客服兑换实物商品";

    // The checks in order (logged out: the login prompt; owned; sold out;
    // no goods id: a toast), then the exchange popup. None when a check
    // ended it or the popup closed without a confirm. `view` is the item
    // that asks; `container` holds the login state and the controllers.
    static QCoro::Task<std::optional<ExchangeGoodsAction>> exchange(QObject *view, platform::Container &container,
                                                                    StoreGoodsBean goods);

    // Runs `lookup`; when the mini program was not opened, the QR popup; a
    // failed lookup toasts unless the transport error was toasted already.
    // Nothing is shown once `view` is gone.
    using CustomerServiceLookup = std::function<QCoro::Task<CustomerServiceResult>()>;
    static QCoro::Task<void> launchPhysicalGoodsCustomer(QObject *view, CustomerServiceLookup lookup);
};

} // namespace movra::features::store
