/*
 * Covers both ends of the check-in popup: the opener's show() and the model behind the QML view.
 * They share a SignInOutcome owned by the opener's coroutine; the model marks it on success, and
 * show() falls back on it when the dialog closes without a bool. The model mirrors the
 * controller's week into QML through a subscription, and the busy flag and sign status decide
 * whether a tap starts a check-in.
 */
#include "features/store/presentation/check_in_gate/sign_in_popup.h"

#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>

#include <memory>

namespace movra::features::store {

QUrl SignInPopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Store/qml/SignInPopup.qml"));
}

QCoro::Task<bool> SignInPopup::show(QObject *view, int signStatus)
{
    // Owned here, so a late success of a closed popup reaches nobody.
    const auto outcome = std::make_shared<SignInOutcome>();
    const shared::DialogOptions options{.opener = qobject_cast<QQuickItem *>(view)};
    auto showing = shared::AppDialogs::show(
        viewUrl(),
        {{QStringLiteral("signStatus"), signStatus},
         {QStringLiteral("outcome"), QVariant::fromValue(static_cast<QObject *>(outcome.get()))}},
        options);
    // The coroutine frame holds outcome during this wait, which keeps the raw pointer in the
    // arguments valid while the dialog is open.
    const std::optional<QVariant> result = co_await std::move(showing);
    if (result && result->typeId() == QMetaType::Bool)
        co_return result->toBool();
    co_return outcome->succeeded();
}

QVariantList signInWeekVariant(const std::vector<WeekCheckInBean> &week)
{
    QVariantList days;
    for (const WeekCheckInBean &day : week) {
        // Each entry has all three keys: a missing coin becomes 0, a missing name an empty string,
        // and any status other than completed gives done = false.
        days.append(QVariantMap{{QStringLiteral("coin"), static_cast<double>(day.coin.value_or(0))},
                                {QStringLiteral("done"), day.completeStatus == CheckInStatus::completed},
                                {QStringLiteral("name"), day.taskName.value_or(QString())}});
    }
    return days;
}

SignInPopupModel::SignInPopupModel(QObject *parent) : QObject(parent)
{
    // Nothing is subscribed yet, so this gives the view a loading state to start from.
    readState();
}

SignInPopupModel::~SignInPopupModel()
{
    subscription_ = {};
}

void SignInPopupModel::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

platform::Container *SignInPopupModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void SignInPopupModel::componentComplete()
{
    if (!subscription_.isActive())
        watch();
}

void SignInPopupModel::watch()
{
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(signInPopupControllerProvider,
                                      [this](const platform::AsyncValue<std::vector<WeekCheckInBean>> &) { readState(); });
    }
    // Also runs when no container was found, so the state returns to loading instead of keeping
    // values from the dropped subscription.
    readState();
}

void SignInPopupModel::readState()
{
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), signInWeekVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<std::vector<WeekCheckInBean>>::loading(),
                                      signInWeekVariant);
    emit stateChanged();
}

void SignInPopupModel::setSignStatus(int status)
{
    if (status == signStatus_)
        return;
    signStatus_ = status;
    emit signStatusChanged();
}

void SignInPopupModel::setOutcome(QObject *outcome)
{
    if (outcome == outcome_)
        return;
    outcome_ = outcome;
    emit outcomeChanged();
}

void SignInPopupModel::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged();
}

void SignInPopupModel::retry()
{
    // Invalidating makes the provider build again; its new states arrive through the existing
    // subscription.
    if (platform::Container *scope = container(); scope && subscription_.isActive())
        scope->invalidate(signInPopupControllerProvider);
}

void SignInPopupModel::signIn()
{
    // signInNow reports every failure itself.
    platform::runAndReport(signInNow());
}

QCoro::Task<void> SignInPopupModel::signInNow()
{
    // Drops a tap while a check-in is running. After a success signStatus_ is 1, which blocks
    // further taps too.
    if (busy_ || signStatus_ != 0)
        co_return;
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        co_return;
    SignInPopupController &controller = scope->read(signInPopupControllerProvider.notifier());
    // Held until the coroutine ends, so the controller stays in use even if the popup and its
    // subscription go during the request.
    const auto keep = controller.retain();
    // The popup may be destroyed during the await; afterwards members may be touched only if self
    // is still set.
    const QPointer<SignInPopupModel> self(this);
    // The opener's flag outlives this view while the dialog is open.
    const QPointer<SignInOutcome> outcome = qobject_cast<SignInOutcome *>(outcome_.data());
    setBusy(true);
    bool succeeded = false;
    try {
        auto signing = controller.signIn();
        co_await std::move(signing);
        succeeded = true;
    } catch (...) {
    }
    // Comes before the check of self, so a check-in that succeeds after the view is gone still
    // counts for an opener that is waiting. The pointer is null once the opener has let go of the
    // outcome.
    if (succeeded && outcome)
        outcome->succeed();
    if (!self)
        co_return;
    if (succeeded) {
        doneHere_ = true;
        signStatus_ = 1;
        emit signStatusChanged();
    } else {
        // Every failure is toasted here, also one the network layer showed.
        core::AppToast::show(QString::fromUtf8(SignInPopup::kSignInFailed));
    }
    // Cleared last, so after a success the model is never idle with the old status, when another
    // tap would pass the check at the top.
    setBusy(false);
}

} // namespace movra::features::store
