/*
 * Shows a yes-or-no popup and awaits its answer as a coroutine. show() splits the options in two:
 * the barrier and back behaviour go to AppDialogs::show, while texts, sizes and colours become
 * properties of the view through viewProperties(). The dialog's result is then reduced to true,
 * false or none.
 */
#include "shared/widgets/confirm_popup_dialog.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::shared {

QUrl ConfirmPopupDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/ConfirmPopupDialog.qml"));
}

QVariantMap ConfirmPopupDialog::viewProperties(const QString &title, const QString &message,
                                               const ConfirmOptions &options)
{
    QVariantMap properties{
        {QStringLiteral("title"), title.isEmpty() ? QStringLiteral("提示") : title},
        {QStringLiteral("showTitle"), true},
        {QStringLiteral("message"), message},
        {QStringLiteral("showCancel"), options.showCancel},
        {QStringLiteral("cancelLabel"), options.cancelLabel},
        {QStringLiteral("confirmLabel"), options.confirmLabel},
    };
    // From here on, a property is passed only when its option is set; an absent key leaves the
    // view with its own value.
    if (options.width)
        properties.insert(QStringLiteral("cardWidth"), *options.width);
    if (options.messageFontSize)
        properties.insert(QStringLiteral("messageFontSize"), *options.messageFontSize);
    if (options.cancelColor)
        properties.insert(QStringLiteral("cancelColor"), *options.cancelColor);
    if (options.confirmColor)
        properties.insert(QStringLiteral("confirmColor"), *options.confirmColor);
    if (options.titleColor)
        properties.insert(QStringLiteral("titleColor"), *options.titleColor);
    return properties;
}

QCoro::Task<std::optional<bool>> ConfirmPopupDialog::show(QString title, QString message, ConfirmOptions options)
{
    const DialogOptions dialogOptions{.barrierDismissible = options.barrierDismissible, .canPop = options.canPop};
    QUrl view = viewUrl();
    QVariantMap properties = viewProperties(title, message, options);
    const std::optional<QVariant> result =
        co_await AppDialogs::show(std::move(view), std::move(properties), dialogOptions);
    // Closing without a value can arrive as an unset result or as an invalid variant. Both must
    // stay apart from false, which toBool() would otherwise make of the invalid one.
    if (!result || !result->isValid())
        co_return std::nullopt;
    co_return result->toBool();
}

} // namespace movra::shared
