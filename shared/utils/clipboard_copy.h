#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace movra::shared {

// Puts `text` on the system clipboard as plain text and toasts `message`.
// Does nothing for an empty text or when `context` (the page or item that
// asks) is already gone; no toast when it went away meanwhile.
QCoro::Task<void> copyTextToClipboard(QObject *context, QString text,
                                      QString message = QStringLiteral("复制成功"));

} // namespace movra::shared
