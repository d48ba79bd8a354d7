/*
 * Leads a goods item through the checks to the exchange popup, and a physical prize on to the
 * customer service. In exchange() the first check that fails ends the flow, and the popup's answer
 * is returned unchanged. The `launched` flag of a CustomerServiceResult, such as
 * openPhysicalGoodsCustomerService() yields, decides in launchPhysicalGoodsCustomer() whether the
 * QR popup follows.
 */
#include "features/store/presentation/goods_exchange_flow.h"

#include "features/store/presentation/exchange_goods_popup.h"

#include "features/account/account_entry.h"
#include "features/common/data/customer_service_launcher.h"

#include "core/auth/auth_notifier.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "shared/widgets/dialogs/contact_service_popup.h"

#include <QPointer>

namespace movra::features::store {

namespace {

bool isEmpty(const std::optional<QString> &text) { return !text || text->isEmpty(); }

} // namespace

QCoro::Task<CustomerServiceResult> openPhysicalGoodsCustomerService(GoodsVtCodeBean data,
                                                                    common::CustomerServiceLauncher &launcher)
{
    // Filled before anything can fail, so the early return and a failed launch both still carry
    // kfCode for the QR popup.
    CustomerServiceResult result{.launched = false, .qrUrl = data.kfCode};
    if (!data.minAppDto || isEmpty(data.minAppDto->appId) || isEmpty(data.minAppDto->pagePath))
        co_return result;
    QString appId = *data.minAppDto->appId;
    QString pagePath = *data.minAppDto->pagePath;
    std::optional<QString> picture = data.kfCode;
    try {
        auto launching = launcher.launchKfMiniProgram(std::move(appId), std::move(picture), std::move(pagePath),
                                                      /*encodeKfImage=*/true);
        result.launched = co_await std::move(launching);
    } catch (...) {
        result.launched = false;
    }
    co_return result;
}

QCoro::Task<std::optional<ExchangeGoodsAction>> GoodsExchangeFlow::exchange(QObject *view,
                                                                            platform::Container &container,
                                                                            StoreGoodsBean goods)
{
    // The prompt's outcome is not looked at: even after a successful login the exchange ends here
    // and has to be started again.
    if (!container.read(core::authProvider).isLoggedIn) {
        auto prompting = account::showLoginPrompt(view);
        co_await std::move(prompting);
        co_return std::nullopt;
    }
    const bool soldOut = goods.sellStatus == SellStatus::soldOut;
    // A permanent item that is sold out counts as owned. This test has to come before the general
    // one, or an owned item would get the kSoldOut text.
    if (soldOut && goods.sellType == SellType::permanent) {
        core::AppToast::show(QString::fromUtf8(kOwned));
        co_return std::nullopt;
    }
    if (soldOut) {
        core::AppToast::show(QString::fromUtf8(kSoldOut));
        co_return std::nullopt;
    }
    if (!goods.goodsId) {
        core::AppToast::show(QString::fromUtf8(kBadGoods));
        co_return std::nullopt;
    }
    const bool physical = goods.goodsType == GoodsType::physical;
    std::optional<QString> tip;
    if (physical)
        tip = QString::fromUtf8(kPhysicalTip);
    // An item without a price is shown with 0, while a missing goodsId was turned away above,
    // which makes the dereference valid.
    auto showing = ExchangeGoodsPopup::show(view, goods.goodsPrice.value_or(0), *goods.goodsId,
                                            physical ? kPhysicalExchange : kVirtualExchange, std::move(tip));
    co_return co_await std::move(showing);
}

QCoro::Task<void> GoodsExchangeFlow::launchPhysicalGoodsCustomer(QObject *view, CustomerServiceLookup lookup)
{
    const QPointer<QObject> alive(view);
    CustomerServiceResult result;
    try {
        // `lookup` is a by-value parameter and so lives in this coroutine's frame. If it is a
        // lambda coroutine, it reaches its captures through that object, which must outlast the
        // await.
        auto looking = lookup();
        result = co_await std::move(looking);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (alive && !core::wasNetworkErrorNotified(error))
            core::AppToast::show(core::userFacingErrorMessage(error));
        co_return;
    }
    if (result.launched || !alive)
        co_return;
    // A missing qrUrl becomes an empty string; the popup opens all the same.
    shared::ContactServicePopup::Options options{.qrUrl = result.qrUrl.value_or(QString()),
                                                 .title = QString::fromUtf8(kCustomerServiceTitle)};
    co_await shared::ContactServicePopup::show(std::move(options));
}

} // namespace movra::features::store
