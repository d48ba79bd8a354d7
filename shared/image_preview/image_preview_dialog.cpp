/*
 * Opens the preview's QML view through AppDialogs with the address as its one property, and
 * suspends until the dismissible dialog has ended.
 */
#include "shared/image_preview/image_preview_dialog.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::shared {

QUrl ImagePreviewDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/ImagePreview/qml/ImagePreviewDialog.qml"));
}

// The address is taken by value, so the coroutine never depends on the caller's string.
QCoro::Task<void> ImagePreviewDialog::show(QString url)
{
    if (url.isEmpty())
        co_return;
    QVariantMap properties{{QStringLiteral("url"), url}};
    const DialogOptions options{.barrierDismissible = true};
    co_await AppDialogs::show(viewUrl(), std::move(properties), options);
}

} // namespace movra::shared
