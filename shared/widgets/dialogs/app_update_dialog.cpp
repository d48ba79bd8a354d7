/*
 * Offers an update, shows its progress or error and starts the installation. The model stores only
 * the offer and reads the live update state through Source each time a property is asked for. The
 * subscription in show() merely triggers changed(), upon which the view reads again. Confirming
 * runs the installation, and cancel and back share one path that refuses while the offer is forced
 * or an installation runs.
 */
#include "app_update_dialog.h"

#include "app_dialogs.h"
#include "current_dialog.h"

#include "core/update/app_update_controller.h"
#include "platform/state/container.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace movra::shared {

QUrl AppUpdateDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/dialogs/qml/AppUpdateDialog.qml"));
}

QCoro::Task<void> AppUpdateDialog::show(platform::Container &scope, core::AppUpdateBean offer)
{
    // Both Source callbacks keep this pointer, so the scope must outlive the dialog.
    platform::Container *container = &scope;
    AppUpdateDialogModel::Source source{
        .state = [container]() -> std::optional<core::AppUpdateState> {
            const auto state = container->read(core::appUpdateControllerProvider);
            if (const core::AppUpdateState *value = state.valueOrNull())
                return *value;
            // With no value to read, running() is false and message() falls back to the offer's
            // text.
            return std::nullopt;
        },
        .updateNow = [container]() { return container->read(core::appUpdateControllerProvider.notifier()).updateNow(); }};
    const auto model = std::make_unique<AppUpdateDialogModel>(std::move(offer), std::move(source));
    AppUpdateDialogModel *target = model.get();
    // The new state is ignored here because the getters fetch it themselves. Being declared after
    // the model, the subscription ends before the model is destroyed.
    auto subscription = scope.listen(core::appUpdateControllerProvider,
                                [target](const platform::AsyncValue<core::AppUpdateState> &) { target->stateChanged(); });
    QVariantMap properties{{QStringLiteral("model"), QVariant::fromValue<QObject *>(model.get())}};
    // Neither the barrier nor the back key closes the dialog by itself, so closing goes through
    // the model, which knows whether it is allowed.
    const DialogOptions options{.barrierDismissible = false, .canPop = false, .barrierOpacity = 0.4};
    QUrl view = viewUrl();
    co_await AppDialogs::show(std::move(view), std::move(properties), options);
}

AppUpdateDialogModel::AppUpdateDialogModel(core::AppUpdateBean offer, Source source, QObject *parent)
    : QObject(parent)
    , offer_(std::move(offer))
    , source_(std::move(source))
{
}

bool AppUpdateDialogModel::running() const
{
    const std::optional<core::AppUpdateState> state = source_.state ? source_.state() : std::nullopt;
    return state && state->installing;
}

QString AppUpdateDialogModel::message() const
{
    const std::optional<core::AppUpdateState> state = source_.state ? source_.state() : std::nullopt;
    // An error replaces the offer's text; with neither present the message is empty.
    if (state && state->errorMessage)
        return *state->errorMessage;
    return offer_.updateMsg.value_or(QString());
}

QString AppUpdateDialogModel::confirmLabel() const
{
    return running() ? QStringLiteral("更新中…") : QStringLiteral("立即更新");
}

void AppUpdateDialogModel::confirm(QObject *dialog, QQuickItem *view)
{
    runUpdate(dialog, view);
}

void AppUpdateDialogModel::cancel(QObject *dialog, QQuickItem *view)
{
    if (forced() || running())
        return;
    closeCurrentDialog(dialog, view, QVariant());
}

void AppUpdateDialogModel::back(QObject *dialog, QQuickItem *view)
{
    cancel(dialog, view);
}

QCoro::Task<void> AppUpdateDialogModel::runUpdate(QObject *dialog, QQuickItem *view)
{
    if (!source_.updateNow)
        co_return;
    // The installation may outlast the dialog and this model, so nothing is used afterwards
    // without a check.
    QPointer<AppUpdateDialogModel> self = this;
    QPointer<QQuickItem> shown = view;
    QPointer<QObject> handle = dialog;
    const bool installed = co_await source_.updateNow();
    // self is tested first because forced() reads a member. A forced offer (appSwitch 1) stays
    // open even after updateNow() yields true; an optional one closes then and stays open on
    // false.
    if (!self || !installed || !shown || !handle || forced())
        co_return;
    closeCurrentDialog(handle.data(), shown.data(), QVariant());
}

} // namespace movra::shared

#include "moc_app_update_dialog.cpp"
