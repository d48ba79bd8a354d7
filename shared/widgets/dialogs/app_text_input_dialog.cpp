/*
 * Asks for one line of text and returns it, or none when nothing was confirmed. show() owns an
 * AppTextInputFlow for as long as the dialog is open, and the view calls confirm() and close() on
 * it. confirm() starts submit(), which refuses blank text, awaits the optional check and then
 * closes the dialog with the text, and that value becomes show()'s result.
 */
#include "app_text_input_dialog.h"

#include "app_dialogs.h"
#include "current_dialog.h"

#include "core/toast/app_toast.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace movra::shared {

QUrl AppTextInputDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/dialogs/qml/AppTextInputDialog.qml"));
}

QCoro::Task<std::optional<QString>> AppTextInputDialog::show(Options options)
{
    // Lives until the dialog is closed, which is as long as the view can call it.
    const auto flow = std::make_unique<AppTextInputFlow>(options.emptyMessage, std::move(options.onConfirm));
    QVariantMap properties{{QStringLiteral("title"), options.title},
                           {QStringLiteral("hintText"), options.hintText},
                           {QStringLiteral("maxLength"), options.maxLength},
                           {QStringLiteral("confirmLabel"), options.confirmLabel},
                           {QStringLiteral("flow"), QVariant::fromValue<QObject *>(flow.get())}};
    const DialogOptions dialogOptions{.barrierDismissible = false, .canPop = true, .barrierOpacity = 0.54};
    QUrl view = viewUrl();
    const std::optional<QVariant> result = co_await AppDialogs::show(std::move(view), std::move(properties),
                                                                     dialogOptions);
    // No value, an invalid one and a null one all mean that nothing was confirmed.
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    co_return result->toString();
}

AppTextInputFlow::AppTextInputFlow(QString emptyMessage, AppTextInputDialog::Check onConfirm, QObject *parent)
    : QObject(parent)
    , emptyMessage_(std::move(emptyMessage))
    , onConfirm_(std::move(onConfirm))
{
}

void AppTextInputFlow::setSubmitting(bool submitting)
{
    if (submitting == submitting_)
        return;
    submitting_ = submitting;
    emit submittingChanged();
}

void AppTextInputFlow::confirm(const QString &text, QObject *dialog, QQuickItem *view)
{
    // The lambda captures nothing on purpose: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the first suspension.
    [](AppTextInputFlow *flow, QString typed, QObject *handle, QQuickItem *item) -> QCoro::Task<void> {
        try {
            co_await flow->submit(std::move(typed), handle, item);
        } catch (...) {
            // The view has nobody to pass a failed check to; it stays open.
        }
    }(this, text, dialog, view);
}

void AppTextInputFlow::close(QObject *dialog, QQuickItem *view)
{
    // The invalid QVariant makes closeCurrentDialog dismiss the dialog, so no text is returned.
    closeCurrentDialog(dialog, view, QVariant());
}

QCoro::Task<void> AppTextInputFlow::submit(QString text, QObject *dialog, QQuickItem *view)
{
    // A second confirm during a running check is ignored.
    if (submitting_)
        co_return;
    // Trimming serves only this test: " ab " passes and is returned with its spaces.
    if (text.trimmed().isEmpty()) {
        core::AppToast::show(emptyMessage_);
        co_return;
    }
    // The check may outlast the dialog, and the flow dies with show()'s frame, so all three are
    // guarded across the co_await.
    QPointer<AppTextInputFlow> self = this;
    QPointer<QQuickItem> shown = view;
    QPointer<QObject> handle = dialog;
    if (onConfirm_) {
        setSubmitting(true);
        bool accepted = false;
        try {
            accepted = co_await onConfirm_(text);
        } catch (...) {
            // Makes the dialog editable again before the error goes on; a flow that is gone must
            // not be touched.
            if (self && shown)
                setSubmitting(false);
            throw;
        }
        if (!self || !shown)
            co_return;
        // Reset for a refusal too, so the user can change the text and confirm again.
        setSubmitting(false);
        if (!accepted)
            co_return;
    }
    if (shown && handle)
        closeCurrentDialog(handle.data(), shown.data(), text);
}

} // namespace movra::shared

#include "moc_app_text_input_dialog.cpp"
