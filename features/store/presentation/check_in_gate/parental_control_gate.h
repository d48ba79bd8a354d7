#pragma once

// The model of ParentalControlGate.qml: listens to the lock while the gate
// lives and, after each finished "locked", opens the dialog over the gate's
// page once the current frame is done. Loading, "unlocked" and errors do
// nothing.

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::store {

class ParentalControlGateModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The gate item the dialog opens over.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit ParentalControlGateModel(QObject *parent = nullptr);
    ~ParentalControlGateModel() override;

    QQuickItem *view() const { return view_; }
    void setView(QQuickItem *view);
    void setContainer(platform::Container *container);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void viewChanged();

private:
    platform::Container *container() const;
    void watch();
    void onLock(const platform::AsyncValue<bool> &lock);
    void openDialog();

    platform::Container *container_ = nullptr;
    QPointer<QQuickItem> view_;
    platform::Subscription<platform::AsyncValue<bool>> subscription_;
};

} // namespace movra::features::store
