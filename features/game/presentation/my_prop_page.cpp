/*
 * Binds the props provider to QML. Changes of the provider are converted into plain maps and lists
 * for the views, while the actions work on the typed state behind them. A tap picks goods from
 * that state and either toasts or stores them as pending and asks for the dialog; confirm() then
 * submits what is pending. The subscription is the gate: without an active one the state shows as
 * loading and the actions find no controller.
 */
#include "features/game/presentation/my_prop_page.h"

#include "features/game/data/pk_utils.h"

#include "core/logger/log_failure_report.h"
#include "core/network/response_error.h"
#include "core/theme/app_linear_gradient.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include <QColor>
#include <QPointer>

#include <utility>

namespace movra::features::game {

namespace {

QVariantMap goodsVariant(const PkGoodsBean &goods)
{
    // The price goes out already formatted for display; purchases use the raw price of the typed
    // state instead.
    return {{QStringLiteral("name"), goods.goodsName.value_or(QString())},
            {QStringLiteral("desc"), goods.goodsDesc.value_or(QString())},
            {QStringLiteral("image"), goods.goodsDetailImage.value_or(QString())},
            {QStringLiteral("price"), formatPkPrice(goods.goodsPrice)},
            {QStringLiteral("remark"), goods.userBuyRemark.value_or(QString())}};
}

QVariantList goodsList(const std::vector<PkGoodsBean> &list)
{
    QVariantList out;
    for (const PkGoodsBean &goods : list)
        out.append(goodsVariant(goods));
    return out;
}

QVariant horizontalGradient(const char *from, const char *to)
{
    core::AppLinearGradient gradient;
    gradient.colors = {QColor(QLatin1String(from)), QColor(QLatin1String(to))};
    return QVariant::fromValue(gradient);
}

} // namespace

QVariantMap myPropStateVariant(const MyPropState &state)
{
    QVariantList have;
    for (const UserPkHavePropBean &prop : state.haveProps) {
        have.append(QVariantMap{{QStringLiteral("image"), prop.goodsDetailImage.value_or(QString())},
                                {QStringLiteral("count"), static_cast<double>(prop.count.value_or(0))}});
    }
    // QML numbers are doubles, so the 64-bit counts are converted here; whole numbers stay exact
    // up to 2^53.
    return {{QStringLiteral("gold"), static_cast<double>(state.gold)},
            {QStringLiteral("gameCount"), static_cast<double>(state.gameCount)},
            {QStringLiteral("haveProps"), have},
            {QStringLiteral("gameProps"), goodsList(state.gameProps)},
            {QStringLiteral("vitalityProps"), goodsList(state.vitalityProps)}};
}

QString MyPropPage::labelOf(Action action)
{
    return action == Action::buy ? QStringLiteral("购买") : QStringLiteral("使用");
}

MyPropPage::MyPropPage(QObject *parent) : QObject(parent) {}

MyPropPage::~MyPropPage()
{
    // Members are destroyed in reverse order, state_ before subscription_. Ending the subscription
    // first keeps its callback from writing to a state_ that is already gone.
    subscription_ = {};
}

void MyPropPage::setContainer(platform::Container *container)
{
    // Takes effect at once, even before the component is complete; null falls back to the engine's
    // container.
    container_ = container;
    watch();
}

platform::Container *MyPropPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void MyPropPage::componentComplete()
{
    complete_ = true;
    // A container set earlier may have started the watch already, and it is not started twice.
    if (!subscription_.isActive())
        watch();
}

void MyPropPage::watch()
{
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ =
            scope->listen(myPropControllerProvider, [this](const platform::AsyncValue<MyPropState> &) { readState(); });
    }
    // Read once by hand, so that the state is current without waiting for a change and shows
    // loading when there is no container.
    readState();
}

void MyPropPage::readState()
{
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), myPropStateVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<MyPropState>::loading(), myPropStateVariant);
    emit stateChanged();
}

const MyPropState *MyPropPage::shownData() const
{
    // A reload replaces the value behind this pointer, so callers use it at once and do not hold
    // it across an await.
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

MyPropController *MyPropPage::controller() const
{
    platform::Container *scope = container();
    // The provider is auto-disposed, so its notifier is fetched only while this page's own
    // subscription is active.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(myPropControllerProvider.notifier());
}

int MyPropPage::gameCount() const
{
    const MyPropState *data = shownData();
    return data ? static_cast<int>(data->gameCount) : 0;
}

double MyPropPage::gold() const
{
    const MyPropState *data = shownData();
    return data ? static_cast<double>(data->gold) : 0;
}

QVariant MyPropPage::buyGradient() const
{
    return horizontalGradient("#FF9900", "#FF7000");
}

QVariant MyPropPage::useGradient() const
{
    return horizontalGradient("#FFC700", "#FF8D00");
}

QString MyPropPage::formatPrice(double price) const
{
    return formatPkPrice(price);
}

void MyPropPage::retry()
{
    // Invalidating makes the provider build anew; the outcome comes back through the watch and
    // readState().
    if (platform::Container *scope = container(); scope && subscription_.isActive())
        scope->invalidate(myPropControllerProvider);
}

void MyPropPage::tapGamesBadge()
{
    core::AppToast::show(QStringLiteral("今日还剩%1次挑战机会！").arg(gameCount()));
}

void MyPropPage::openGoldMall()
{
    platform::Container *scope = container();
    const std::shared_ptr<platform::Router> shown = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (!shown)
        return;
    // The lambda captures the router and not the page, so the navigation can finish after the page
    // is destroyed.
    platform::runAndReport([shown]() -> QCoro::Task<void> {
        auto opening = router::navigate(*shown, router::NavMode::push, QStringLiteral("/store/gold-coin-mall"));
        co_await std::move(opening);
    }, core::logFailureAs(QStringLiteral("打开页面失败")));
}

void MyPropPage::tapBuy(const QString &section, int index)
{
    const MyPropState *data = shownData();
    if (!data)
        return;
    // Any section other than "vitality" means the game list. The index comes from the view and is
    // checked against the current list: with three items 0 to 2 pass, while -1 and 3 do nothing.
    const std::vector<PkGoodsBean> &list = section == QLatin1String("vitality") ? data->vitalityProps : data->gameProps;
    if (index >= 0 && index < static_cast<int>(list.size()))
        onBuyTap(list[std::size_t(index)]);
}

void MyPropPage::tapUse(int index)
{
    const MyPropState *data = shownData();
    if (data && index >= 0 && index < static_cast<int>(data->vitalityProps.size()))
        onUseTap(data->vitalityProps[std::size_t(index)]);
}

void MyPropPage::onBuyTap(const PkGoodsBean &goods)
{
    // Only a status of exactly 1 counts as sold out; any other value goes on to the dialog.
    if (goods.sellStatus == 1) {
        core::AppToast::show(QStringLiteral("该道具已售空，请选择其他道具"));
        return;
    }
    openDialog(Action::buy, goods);
}

void MyPropPage::onUseTap(const PkGoodsBean &goods)
{
    if (goods.count == 0) {
        core::AppToast::show(QStringLiteral("暂无道具，请重新购买"));
        return;
    }
    openDialog(Action::use, goods);
}

void MyPropPage::openDialog(Action action, const PkGoodsBean &goods)
{
    // Stored before the signal, as a directly connected handler runs inside the emit and may
    // already submit. The goods are copied because the reference points into a list that a reload
    // replaces.
    pendingAction_ = action;
    pendingGoods_ = goods;
    emit dialogRequested(action == Action::buy ? QStringLiteral("exchange") : QStringLiteral("card"),
                         goods.goodsPrice.value_or(0));
}

void MyPropPage::setSubmitting(bool submitting)
{
    if (submitting_ == submitting)
        return;
    submitting_ = submitting;
    emit submittingChanged();
}

QCoro::Task<bool> MyPropPage::submit()
{
    // A second confirmation during a running one ends here with false, so it does not close the
    // dialog.
    if (submitting_ || !pendingAction_)
        co_return false;
    QPointer<MyPropPage> self(this);
    // Action and goods are copied before the await, since another tap can replace the pending ones
    // while the server call runs.
    const Action action = *pendingAction_;
    const PkGoodsBean goods = pendingGoods_;
    setSubmitting(true);
    bool done = false;
    std::optional<QString> failure;
    try {
        auto acting = action == Action::use ? useProp(goods) : buyProp(goods);
        done = co_await std::move(acting);
    } catch (const core::ResponseError &error) {
        // The server's own text is preferred; an empty one, like any other exception, gives the
        // label with "失败", so a purchase shows "购买失败". The text is only kept here and toasted
        // after the check that the page still exists.
        failure = error.msg().isEmpty() ? labelOf(action) + QStringLiteral("失败") : error.msg();
    } catch (...) {
        failure = labelOf(action) + QStringLiteral("失败");
    }
    // The page may have been destroyed during the await, so no member is touched before this
    // check.
    if (!self)
        co_return false;
    setSubmitting(false);
    if (failure) {
        core::AppToast::show(*failure);
        co_return false;
    }
    // False without an exception means there was no controller, or too little gold, which
    // buyProp() has toasted itself.
    if (!done)
        co_return false;
    core::AppToast::show(labelOf(action) + QStringLiteral("成功"));
    co_return true;
}

// `goods` refers to the copy in submit()'s frame, which stays valid because submit() awaits this
// task.
QCoro::Task<bool> MyPropPage::buyProp(const PkGoodsBean &goods)
{
    MyPropController *props = controller();
    if (!props)
        co_return false;
    // The raw pointer does not own the notifier; this handle holds it until the purchase and its
    // reload are over.
    const auto keep = props->retain();
    // With 99 gold a price of 100 stops here and never reaches the server. An absent price counts
    // as 0 and passes.
    if (!props->canAfford(goods.goodsPrice.value_or(0))) {
        core::AppToast::show(QStringLiteral("余额不足，请选择其他道具"));
        co_return false;
    }
    auto buying = props->buy(goods.goodsId.value_or(0));
    co_await std::move(buying);
    co_return true;
}

// No gold is checked here; onUseTap() has already turned away goods with a count of 0.
QCoro::Task<bool> MyPropPage::useProp(const PkGoodsBean &goods)
{
    MyPropController *props = controller();
    if (!props)
        co_return false;
    const auto keep = props->retain();
    auto using_ = props->useCard(goods.goodsId.value_or(0));
    co_await std::move(using_);
    co_return true;
}

void MyPropPage::confirm(const QJSValue &close)
{
    QPointer<MyPropPage> self(this);
    platform::runAndReport([this, self, close]() -> QCoro::Task<void> {
        auto submitting = submit();
        const bool closed = co_await std::move(submitting);
        // `close` runs only after a success and while the page lives; a value that is not a
        // function is passed over.
        if (self && closed && close.isCallable())
            QJSValue(close).call();
    });
}

} // namespace movra::features::game

#include "moc_my_prop_page.cpp"
