#pragma once

// The daily check-in popup: the week's rewards and the check-in for today.
// show() answers true exactly when a check-in succeeded while it was open,
// however it closed. While the check-in runs nothing closes it.

#include "features/store/presentation/check_in_gate/sign_in_popup_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::store {

class SignInPopup
{
public:
    SignInPopup() = delete;

    static constexpr const char *kSignInFailed = "签到失败，请稍后重试";

    static QUrl viewUrl();
    // `signStatus` 0: today's check-in is not done; any other value: done.
    static QCoro::Task<bool> show(QObject *view, int signStatus);
};

// Told by the popup's model when a check-in succeeded; show() reads it
// when the dialog closes without a result.
class SignInOutcome : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    bool succeeded() const { return succeeded_; }
    void succeed() { succeeded_ = true; }

private:
    bool succeeded_ = false;
};

// What a week reads as in the views: [{coin, done, name}] with 0 and
// empty texts for what is absent.
QVariantList signInWeekVariant(const std::vector<WeekCheckInBean> &week);

// The popup's model: watches the week while shown and runs the check-in.
class SignInPopupModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(int signStatus READ signStatus WRITE setSignStatus NOTIFY signStatusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool doneHere READ doneHere NOTIFY signStatusChanged)
    Q_PROPERTY(QObject *outcome READ outcome WRITE setOutcome NOTIFY outcomeChanged)

public:
    explicit SignInPopupModel(QObject *parent = nullptr);
    ~SignInPopupModel() override;

    void setContainer(platform::Container *container);

    shared::QmlAsyncValue state() const { return state_; }
    int signStatus() const { return signStatus_; }
    void setSignStatus(int status);
    bool busy() const { return busy_; }
    bool doneHere() const { return doneHere_; }
    QObject *outcome() const { return outcome_; }
    void setOutcome(QObject *outcome);

    // The button's check-in: nothing while busy or once today is done.
    Q_INVOKABLE void signIn();
    // The error view's retry: loads the week again.
    Q_INVOKABLE void retry();

    QCoro::Task<void> signInNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void signStatusChanged();
    void busyChanged();
    void outcomeChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    void setBusy(bool busy);

    platform::Container *container_ = nullptr;
    platform::Subscription<platform::AsyncValue<std::vector<WeekCheckInBean>>> subscription_;
    shared::QmlAsyncValue state_;
    int signStatus_ = 0;
    bool busy_ = false;
    bool doneHere_ = false;
    QPointer<QObject> outcome_;
};

} // namespace movra::features::store
