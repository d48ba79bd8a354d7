#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {

// The `dialog` a dialog view sees: closes its dialog with a value or with
// none. Only the first call counts.
class DialogHandle : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit DialogHandle(QObject *parent = nullptr);

    Q_INVOKABLE void close(const QVariant &value = QVariant());
    Q_INVOKABLE void dismiss();

    bool isFinished() const { return finished_; }
    const std::optional<QVariant> &result() const { return result_; }

signals:
    void finished();

private:
    void finish(std::optional<QVariant> result);

    bool finished_ = false;
    std::optional<QVariant> result_;
};

} // namespace movra::shared
