/*
 * Opens the exchange popup and carries its result from the QML view back to the caller as an
 * ExchangeGoodsAction. The model mirrors the payment state of the goods item's controller into
 * `paying` and runs the confirm. A finished confirm emits an action name, which actionOf() turns
 * back into the enum once the dialog has closed.
 */
#include "features/store/presentation/exchange_goods_popup.h"

#include "features/store/presentation/exchange_goods_controller.h"

#include "features/game/data/pk_utils.h"

#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>

namespace movra::features::store {

namespace {

// Both ends of the popup share these names: confirmNow() emits them and actionOf() compares
// against them, so a view that passes on another text yields no action.
const QString kPhysicalName = QStringLiteral("physical");
const QString kPaidName = QStringLiteral("paid");

} // namespace

QUrl ExchangeGoodsPopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Store/qml/ExchangeGoodsPopup.qml"));
}

QVariantMap ExchangeGoodsPopup::viewProperties(double price, qint64 goodsId, int exchangeKind,
                                               const std::optional<QString> &tip)
{
    return {{QStringLiteral("price"), price},
            {QStringLiteral("priceText"), game::formatPkPrice(price)},
            {QStringLiteral("goodsId"), goodsId},
            {QStringLiteral("exchangeKind"), exchangeKind},
            {QStringLiteral("tip"), tip.value_or(QString())}};
}

QCoro::Task<std::optional<ExchangeGoodsAction>> ExchangeGoodsPopup::show(QObject *view, double price, qint64 goodsId,
                                                                         int exchangeKind, std::optional<QString> tip)
{
    const shared::DialogOptions options{.opener = qobject_cast<QQuickItem *>(view)};
    auto showing = shared::AppDialogs::show(viewUrl(), viewProperties(price, goodsId, exchangeKind, tip), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    co_return actionOf(result);
}

std::optional<ExchangeGoodsAction> ExchangeGoodsPopup::actionOf(const std::optional<QVariant> &result)
{
    if (!result)
        return std::nullopt;
    const QString name = result->toString();
    if (name == kPhysicalName)
        return ExchangeGoodsAction::physical;
    if (name == kPaidName)
        return ExchangeGoodsAction::paid;
    return std::nullopt;
}

ExchangeGoodsPopupModel::ExchangeGoodsPopupModel(QObject *parent) : QObject(parent) {}

// Drops the subscription while the object is still whole, since the callback writes paying_ and
// emits through `this`.
ExchangeGoodsPopupModel::~ExchangeGoodsPopupModel() { subscription_ = {}; }

void ExchangeGoodsPopupModel::setGoodsId(qint64 goodsId)
{
    // The id is frozen once the subscription is active. controller() looks the controller up by
    // goodsId_, so a later change would pay through another one than the one being watched.
    if (subscription_.isActive() || goodsId == goodsId_)
        return;
    goodsId_ = goodsId;
    emit goodsChanged();
}

void ExchangeGoodsPopupModel::setExchangeKind(int kind)
{
    if (kind == exchangeKind_)
        return;
    exchangeKind_ = kind;
    emit goodsChanged();
}

void ExchangeGoodsPopupModel::componentComplete()
{
    platform::Container *scope = platform::EngineContainer::of(this);
    if (!scope)
        return;
    subscription_ = scope->listen(exchangeGoodsControllerProvider(goodsId_), [this](const bool &next) {
        if (paying_ == next)
            return;
        paying_ = next;
        emit payingChanged();
    });
    // Takes over the controller's current value, so a popup opened while a payment for the same
    // item runs starts out as paying.
    paying_ = subscription_.read();
    emit payingChanged();
}

ExchangeGoodsController *ExchangeGoodsPopupModel::controller() const
{
    platform::Container *scope = platform::EngineContainer::of(this);
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(exchangeGoodsControllerProvider(goodsId_).notifier());
}

void ExchangeGoodsPopupModel::confirm()
{
    // confirmNow reports every failure itself.
    platform::runAndReport(confirmNow());
}

QCoro::Task<void> ExchangeGoodsPopupModel::confirmNow()
{
    if (paying_)
        co_return;
    // A physical item is not paid here: its name goes straight back to the view and the controller
    // is not asked.
    if (exchangeKind_ == kPhysicalExchange) {
        emit finished(kPhysicalName);
        co_return;
    }
    ExchangeGoodsController *owner = controller();
    if (!owner)
        co_return;
    // The model can be destroyed during the await, so `self` is tested before each later use of
    // it, while `keep` retains the controller until submit() has ended.
    const QPointer<ExchangeGoodsPopupModel> self(this);
    const auto keep = owner->retain();
    QString failure;
    try {
        auto paying = owner->submit();
        const bool paid = co_await std::move(paying);
        if (paid && self)
            emit self->finished(kPaidName);
        // A false `paid` means submit() found another payment running; that call ends silently,
        // with neither a signal nor a toast.
        co_return;
    } catch (const core::ResponseError &error) {
        failure = error.msg();
    } catch (...) {
    }
    // `failure` is empty for a ResponseError without a message and for every other exception; both
    // show kPayFailed.
    if (self)
        core::AppToast::show(failure.isEmpty() ? QString::fromUtf8(ExchangeGoodsPopup::kPayFailed) : failure);
}

} // namespace movra::features::store
