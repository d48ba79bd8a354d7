/*
 * Copies text and confirms it with a toast while the asking object still lives; without a
 * clipboard it ends quietly.
 */
#include "shared/utils/clipboard_copy.h"

#include "core/toast/app_toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace movra::shared {

QCoro::Task<void> copyTextToClipboard(QObject *context, QString text, QString message)
{
    const QPointer<QObject> guard(context);
    if (text.isEmpty() || guard.isNull())
        co_return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        co_return;
    clipboard->setText(text, QClipboard::Clipboard);
    // Handlers of the clipboard's change signal may have deleted the context during setText().
    if (!guard.isNull())
        core::AppToast::show(message);
}

} // namespace movra::shared
