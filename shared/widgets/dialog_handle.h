#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {

// The `dialog` a dialog view sees: closes its dialog with a value or with
// none. Only the first call counts. While `busy` (set by the view, say
// during a request it must see to its end) neither the barrier nor the back
// key closes it, whatever its options say.
class DialogHandle : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ isBusy WRITE setBusy NOTIFY busyChanged)

public:
    explicit DialogHandle(QObject *parent = nullptr);

    Q_INVOKABLE void close(const QVariant &value = QVariant());
    Q_INVOKABLE void dismiss();

    bool isBusy() const { return busy_; }
    void setBusy(bool busy);

    bool isFinished() const { return finished_; }
    const std::optional<QVariant> &result() const { return result_; }

signals:
    void finished();
    void busyChanged();

private:
    void finish(std::optional<QVariant> result);

    bool busy_ = false;
    bool finished_ = false;
    std::optional<QVariant> result_;
};

} // namespace movra::shared
