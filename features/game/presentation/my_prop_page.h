#pragma once

// What the page of "/game/my-prop" binds to and calls: the props
// controller, watched while the page lives; the bar's games and gold; the
// taps on "立即购买" and "使用卡片", which either toast or ask the view to
// open the confirmation dialog; and the dialog's confirmation, one at a
// time. The container is the engine's unless one is set.

#include "features/game/presentation/my_prop_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::game {

// What the views read of a state: {gold, gameCount, haveProps: [{image,
// count}], gameProps and vitalityProps: [{name, desc, image, price,
// remark}]}; absent texts are empty, an absent count is 0.
QVariantMap myPropStateVariant(const MyPropState &state);

class MyPropPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MyPropPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(int gameCount READ gameCount NOTIFY stateChanged)
    Q_PROPERTY(double gold READ gold NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QVariant buyGradient READ buyGradient CONSTANT)
    Q_PROPERTY(QVariant useGradient READ useGradient CONSTANT)

public:
    // What a dialog confirms; its label starts the result toasts.
    enum class Action { buy, use };
    static QString labelOf(Action action);

    explicit MyPropPage(QObject *parent = nullptr);
    ~MyPropPage() override;

    void setContainer(platform::Container *container);

    shared::QmlAsyncValue state() const { return state_; }
    int gameCount() const;
    double gold() const;
    bool submitting() const { return submitting_; }
    QVariant buyGradient() const;
    QVariant useGradient() const;
    const MyPropState *shownData() const;
    MyPropController *controller() const;

    // formatPkPrice of a price, for the dialog.
    Q_INVOKABLE QString formatPrice(double price) const;
    Q_INVOKABLE void retry();
    Q_INVOKABLE void tapGamesBadge();
    Q_INVOKABLE void openGoldMall();
    // `section` is "game" or "vitality"; `index` the item in it.
    Q_INVOKABLE void tapBuy(const QString &section, int index);
    Q_INVOKABLE void tapUse(int index);
    // The dialog's "同意并继续": `close` is called once the action succeeded.
    Q_INVOKABLE void confirm(const QJSValue &close);

    void onBuyTap(const PkGoodsBean &goods);
    void onUseTap(const PkGoodsBean &goods);
    // Whether the action went through (the dialog then closes).
    QCoro::Task<bool> submit();
    // The action and goods of the dialog last asked for.
    std::optional<Action> pendingAction() const { return pendingAction_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void submittingChanged();
    // The view opens the confirmation dialog: mode "exchange" with the
    // price, or "card".
    void dialogRequested(const QString &mode, double price);

private:
    platform::Container *container() const;
    void watch();
    void readState();
    void openDialog(Action action, const PkGoodsBean &goods);
    QCoro::Task<bool> buyProp(const PkGoodsBean &goods);
    QCoro::Task<bool> useProp(const PkGoodsBean &goods);
    void setSubmitting(bool submitting);

    platform::Container *container_ = nullptr;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<MyPropState>> subscription_;
    shared::QmlAsyncValue state_;
    bool submitting_ = false;
    std::optional<Action> pendingAction_;
    PkGoodsBean pendingGoods_;
};

} // namespace movra::features::game
