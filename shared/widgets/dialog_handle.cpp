/*
 * Carries a dialog's outcome from whoever closes it to whoever listens for finished(). close()
 * brings a value and dismiss() none; both go through finish(), where the first call wins.
 */
#include "shared/widgets/dialog_handle.h"

#include <QJSValue>

namespace movra::shared {

DialogHandle::DialogHandle(QObject *parent) : QObject(parent) {}

void DialogHandle::close(const QVariant &value)
{
    // A JavaScript value from QML arrives wrapped; hand on the plain variant.
    QVariant plain = value;
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    finish(std::move(plain));
}

void DialogHandle::setBusy(bool busy)
{
    // Neither close() nor dismiss() consults this flag.
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

void DialogHandle::dismiss()
{
    finish(std::nullopt);
}

void DialogHandle::finish(std::optional<QVariant> result)
{
    if (finished_)
        return;
    finished_ = true;
    // Stored before the signal, so listeners find the result in place.
    result_ = std::move(result);
    emit finished();
}

} // namespace movra::shared

#include "moc_dialog_handle.cpp"
