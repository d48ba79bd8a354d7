#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::platform {

// Tells on the UI thread when the window of an item has put on the screen a
// frame synchronised after request(): what changed before the request is
// seen. An item not yet in a window is watched in the one it comes into.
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
    Q_INVOKABLE void request(QQuickItem *item);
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

    void watch(QQuickWindow *window, const std::shared_ptr<State> &state);
    void finish(const std::shared_ptr<State> &state);
    void drop();

    std::shared_ptr<State> state_;
    QMetaObject::Connection placed_;
    QMetaObject::Connection synced_;
    QMetaObject::Connection swapped_;
    QTimer limit_;
};

} // namespace movra::platform
