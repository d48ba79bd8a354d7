/*
 * Connects the parental lock's state to its dialog for one gate item. watch() subscribes through
 * the container that was set or the engine's own, onLock() lets only a finished "locked" through,
 * and openDialog() runs later from the event loop, where it checks the view and the subscription
 * again.
 */
#include "features/store/presentation/check_in_gate/parental_control_gate.h"

#include "features/store/presentation/check_in_gate/parental_control_dialog.h"
#include "features/store/presentation/check_in_gate/parental_control_required.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QTimer>

namespace movra::features::store {

ParentalControlGateModel::ParentalControlGateModel(QObject *parent) : QObject(parent) {}

ParentalControlGateModel::~ParentalControlGateModel()
{
    // Unsubscribes before the members are torn down, so no lock change reaches onLock() from then
    // on.
    subscription_ = {};
}

void ParentalControlGateModel::setView(QQuickItem *view)
{
    if (view == view_)
        return;
    view_ = view;
    emit viewChanged();
}

void ParentalControlGateModel::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

platform::Container *ParentalControlGateModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void ParentalControlGateModel::componentComplete()
{
    // setContainer() may already have subscribed; watching again would handle the same lock twice
    // and could open two dialogs.
    if (!subscription_.isActive())
        watch();
}

void ParentalControlGateModel::watch()
{
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(parentalControlRequiredProvider,
                                  [this](const platform::AsyncValue<bool> &lock) { onLock(lock); });
    // Handles the value present at subscription, so a lock that is already known is not missed.
    onLock(subscription_.read());
}

void ParentalControlGateModel::onLock(const platform::AsyncValue<bool> &lock)
{
    // Loading and errors are ruled out before the value, so an old value carried along with them
    // opens nothing.
    if (lock.isLoading() || lock.hasError() || !lock.hasValue() || !*lock.valueOrNull())
        return;
    // After the current frame; a gate gone by then opens nothing.
    QTimer::singleShot(0, this, [this] { openDialog(); });
}

void ParentalControlGateModel::openDialog()
{
    if (!view_ || !subscription_.isActive())
        return;
    platform::runAndReport(ParentalControlDialog::show(view_), core::logFailureAs(QStringLiteral("家长控制")));
}

} // namespace movra::features::store
