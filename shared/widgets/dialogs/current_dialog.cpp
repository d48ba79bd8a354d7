/*
 * Closes a dialog only while its view is the newest open one, so a late call cannot close a dialog
 * beneath another.
 */
#include "current_dialog.h"

#include "app_dialogs.h"
#include "dialog_handle.h"

#include <QQuickItem>

namespace movra::shared {

bool isCurrentDialog(const QQuickItem *view)
{
    const QList<QQuickItem *> open = AppDialogs::openItems();
    return view && !open.isEmpty() && open.last() == view;
}

bool closeCurrentDialog(QObject *handle, const QQuickItem *view, const QVariant &value)
{
    // A null handle or one of another type ends as null here and yields false.
    auto *dialog = qobject_cast<DialogHandle *>(handle);
    if (!dialog || !isCurrentDialog(view))
        return false;
    if (value.isValid())
        dialog->close(value);
    else
        dialog->dismiss();
    return true;
}

} // namespace movra::shared
