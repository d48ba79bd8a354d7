#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::platform {

// Tells on the UI thread when a window has put on the screen a frame
// synchronised after request(): what changed before the request is seen.
// A window that draws nothing (hidden, or no frame within the limit) counts
// as shown once the limit has passed, so nothing waits for good.
class ShownFrameWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    static constexpr int kLimitMs = 500;

    explicit ShownFrameWatch(QObject *parent = nullptr);
    ~ShownFrameWatch() override;

    // Starts over: an earlier request is dropped.
    Q_INVOKABLE void request(QQuickWindow *window);
    Q_INVOKABLE void cancel();
    bool pending() const { return state_ != nullptr; }
    // Logs how `who` (a page stack, a dialog) stands: "on its way",
    // "arrived" or "gone", in the category "movra.arrival" (info, off
    // unless QT_LOGGING_RULES turns it on; program scripts read it).
    Q_INVOKABLE void tell(const QString &word, QObject *who) const;

signals:
    void shown();
    void pendingChanged();

private:
    struct State;

    void finish(const std::shared_ptr<State> &state);
    void drop();

    std::shared_ptr<State> state_;
    QMetaObject::Connection synced_;
    QMetaObject::Connection swapped_;
    QTimer limit_;
};

} // namespace movra::platform
