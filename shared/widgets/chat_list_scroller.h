#pragma once

// Keeps a chat list at its end: after a finished user or assistant message
// it waits until the list's extent settles, then scrolls to the bottom.

#include "platform/async/clock.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::shared {

// What the routine needs of a scroll view.
class ChatScrollTarget
{
public:
    virtual ~ChatScrollTarget() = default;
    virtual bool isAttached() const = 0;
    virtual qreal maxScrollExtent() const = 0;
    virtual QCoro::Task<void> animateTo(qreal extent, platform::Millis duration) = 0;
};

// Waits in rounds of 50 ms (at most 20) until the extent moves by less than
// 0.5, then animates to it in 200 ms. Returns at once, without scrolling,
// when `isMounted` answers false after a round; a target never attached
// waits its rounds and does not scroll.
QCoro::Task<void> scrollChatToBottom(std::shared_ptr<ChatScrollTarget> target, std::function<bool()> isMounted);

// The last message of a new list decides: finished, and from the user or
// the assistant (not the system).
bool shouldFollowChatMessage(const QString &role, bool streamDone);

// QML: ChatListScroller { flickable: list } with list.messages as
// [{ role, streamDone }, ...].
class ChatListScroller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    explicit ChatListScroller(QObject *parent = nullptr);
    ~ChatListScroller() override;

    QQuickItem *flickable() const { return flickable_; }
    void setFlickable(QQuickItem *flickable);

    // Scrolls when the last message is one to follow; answers whether it did.
    Q_INVOKABLE bool follow(const QVariant &messages);
    Q_INVOKABLE void scrollToBottom();

signals:
    void flickableChanged();

private:
    QPointer<QQuickItem> flickable_;
    std::shared_ptr<ChatScrollTarget> target_;
};

} // namespace movra::shared
