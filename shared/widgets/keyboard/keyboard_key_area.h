#pragma once

#include "platform/async/clock.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// The pointer side of a keyboard key. It follows one pointer at a time:
// down presses (pressedDown, and with repeats a hold of 400 ms, then
// `repeated` every 90 ms while pressed), moving off releases the face and
// stops the repeat, and lifting inside taps. A key with no action set takes
// no pointer at all. Timed on the process clock. An accessibility tap
// (activate) presses down and taps at once, each when offered.
class KeyboardKeyArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasTap MEMBER hasTap_ NOTIFY actionsChanged)
    Q_PROPERTY(bool hasPressDown MEMBER hasPressDown_ NOTIFY actionsChanged)
    Q_PROPERTY(bool hasRepeat MEMBER hasRepeat_ NOTIFY actionsChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)

public:
    static constexpr platform::Millis kHoldDelay{400};
    static constexpr platform::Millis kRepeatPeriod{90};

    explicit KeyboardKeyArea(QQuickItem *parent = nullptr);
    ~KeyboardKeyArea() override;

    bool isPressed() const { return pressed_; }
    bool isActive() const { return hasTap_ || hasPressDown_ || hasRepeat_; }

    Q_INVOKABLE void activate();

signals:
    void actionsChanged();
    void pressedChanged();
    void tapped();
    void pressedDown();
    void repeated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;

private:
    bool down(int pointId, QPointF scenePosition);
    void move(int pointId, QPointF scenePosition);
    void up(int pointId);
    void cancel();
    bool containsScenePoint(QPointF scenePosition) const;
    void setPressed(bool pressed);
    void startRepeat(platform::Millis delay);
    void stopHold();

    static constexpr int kNoPointer = -2;
    static constexpr int kMousePointer = -1;

    bool hasTap_ = false;
    bool hasPressDown_ = false;
    bool hasRepeat_ = false;
    bool pressed_ = false;
    int tracked_ = kNoPointer;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::shared
