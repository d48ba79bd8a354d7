/*
 * Opens the QML dialog with the task's picture address, or an empty string when the task has none,
 * and suspends the caller until the dialog is done.
 */
#include "features/store/presentation/growth_center/task_rule_dialog.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::features::store {

QUrl TaskRuleDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Store/qml/TaskRuleDialog.qml"));
}

QCoro::Task<void> TaskRuleDialog::show(TaskBean task)
{
    const QVariantMap properties{{QStringLiteral("operatingUrl"), task.operatingUrl.value_or(QString())}};
    auto showing = shared::AppDialogs::show(viewUrl(), properties);
    co_await std::move(showing);
}

} // namespace movra::features::store
