#pragma once

class QObject;
class QVariant;
class QQuickItem;

namespace movra::shared {

// Whether `view` is the newest open dialog, the one a close may take away.
bool isCurrentDialog(const QQuickItem *view);

// Closes the dialog of `handle` (its DialogHandle) with `value` when `view`
// is the current dialog; true when it did.
bool closeCurrentDialog(QObject *handle, const QQuickItem *view, const QVariant &value);

} // namespace movra::shared
