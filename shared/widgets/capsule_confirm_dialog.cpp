/*
 * Asks for confirmation around a content view the caller supplies and awaits the answer as a
 * coroutine. show() wraps the caller's callback in a handler object and passes it to the dialog
 * view as a property, beside the content's URL and properties. The view's result comes back
 * through AppDialogs::show and is reduced to true, false or none.
 */
#include "shared/widgets/capsule_confirm_dialog.h"

#include "shared/widgets/app_dialogs.h"

#include <memory>

namespace movra::shared {

CapsuleConfirmHandler::CapsuleConfirmHandler(CapsuleConfirmDialog::OnConfirm onConfirm, QObject *parent)
    : QObject(parent)
    , onConfirm_(std::move(onConfirm))
{
}

QVariant CapsuleConfirmHandler::valueFor(QQuickItem *content) const
{
    // Without a callback, the answer is simply true.
    return onConfirm_ ? onConfirm_(content) : true;
}

QUrl CapsuleConfirmDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/CapsuleConfirmDialog.qml"));
}

QCoro::Task<std::optional<bool>> CapsuleConfirmDialog::show(QUrl content, QVariantMap contentProperties,
                                                            OnConfirm onConfirm)
{
    // Lives until the dialog is closed, which is as long as the card can call it.
    const auto handler = std::make_unique<CapsuleConfirmHandler>(std::move(onConfirm));
    QVariantMap properties{
        {QStringLiteral("contentSource"), content},
        {QStringLiteral("contentProperties"), contentProperties},
        {QStringLiteral("confirmHandler"), QVariant::fromValue<QObject *>(handler.get())},
    };
    // The platform's default barrier: black at 54 %.
    const DialogOptions options{.barrierDismissible = true, .canPop = true, .barrierOpacity = 0.54};
    QUrl view = viewUrl();
    const std::optional<QVariant> result = co_await AppDialogs::show(std::move(view), std::move(properties), options);
    // An unset result and an invalid variant both mean no answer; a stored false goes on as false.
    if (!result || !result->isValid())
        co_return std::nullopt;
    co_return result->toBool();
}

} // namespace movra::shared

#include "moc_capsule_confirm_dialog.cpp"
