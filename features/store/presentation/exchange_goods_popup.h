#pragma once

// The exchange popup: the price, the tip, the notice and the confirm that
// pays a virtual item (or hands a physical one back). While a payment runs
// the popup cannot be closed, so every payment ends in it with its result.

#include "features/store/presentation/goods_exchange_flow.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::store {

class ExchangeGoodsController;

class ExchangeGoodsPopup
{
public:
    ExchangeGoodsPopup() = delete;

    static constexpr const char *kPayFailed = "兑换失败，请重试";

    static QUrl viewUrl();
    static QVariantMap viewProperties(double price, qint64 goodsId, int exchangeKind, const std::optional<QString> &tip);
    // Opens the popup (a tap outside closes it while no payment runs).
    static QCoro::Task<std::optional<ExchangeGoodsAction>> show(QObject *view, double price, qint64 goodsId,
                                                                int exchangeKind, std::optional<QString> tip);
    // The action a dialog result stands for; none for anything else.
    static std::optional<ExchangeGoodsAction> actionOf(const std::optional<QVariant> &result);
};

// The popup's model: watches the goods item's controller while shown and
// runs the confirm. `finished(action)` asks the view to close with the
// action's name ("physical", "paid").
class ExchangeGoodsPopupModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A number in QML, which assigns no 64-bit integers.
    Q_PROPERTY(double goodsId READ goodsIdNumber WRITE setGoodsIdNumber NOTIFY goodsChanged)
    Q_PROPERTY(int exchangeKind READ exchangeKind WRITE setExchangeKind NOTIFY goodsChanged)
    Q_PROPERTY(bool paying READ paying NOTIFY payingChanged)

public:
    explicit ExchangeGoodsPopupModel(QObject *parent = nullptr);
    ~ExchangeGoodsPopupModel() override;

    qint64 goodsId() const { return goodsId_; }
    void setGoodsId(qint64 goodsId);
    double goodsIdNumber() const { return double(goodsId_); }
    void setGoodsIdNumber(double goodsId) { setGoodsId(qint64(goodsId)); }
    int exchangeKind() const { return exchangeKind_; }
    void setExchangeKind(int kind);
    bool paying() const { return paying_; }

    Q_INVOKABLE void confirm();

    void classBegin() override {}
    void componentComplete() override;

    QCoro::Task<void> confirmNow();

signals:
    void goodsChanged();
    void payingChanged();
    void finished(const QString &action);

private:
    ExchangeGoodsController *controller() const;

    qint64 goodsId_ = 0;
    int exchangeKind_ = kVirtualExchange;
    bool paying_ = false;
    platform::Subscription<bool> subscription_;
};

} // namespace movra::features::store
