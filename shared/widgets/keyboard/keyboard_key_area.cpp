/*
 * Turns mouse and touch events into the press, tap and repeat signals of one key. Both kinds of
 * event are reduced to a pointer id and a scene position and go through the same down, move, up
 * and cancel steps, which keep the tracked id, the pressed face and the hold timer consistent. The
 * mouse has the id -1, touches have their own ids from 0 up, and -2 means that no pointer is
 * tracked. While one is tracked, down refuses another.
 */
#include "shared/widgets/keyboard/keyboard_key_area.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace movra::shared {

KeyboardKeyArea::KeyboardKeyArea(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // QML writes the action flags straight into their members, so the accepted input is brought up
    // to date from their shared change signal.
    connect(this, &KeyboardKeyArea::actionsChanged, this, [this] {
        setAcceptedMouseButtons(isActive() ? Qt::LeftButton : Qt::NoButton);
        setAcceptTouchEvents(isActive());
    });
}

KeyboardKeyArea::~KeyboardKeyArea()
{
    stopHold();
}

bool KeyboardKeyArea::down(int pointId, QPointF)
{
    if (!isActive() || tracked_ != kNoPointer)
        return false;
    tracked_ = pointId;
    setPressed(true);
    // The selection click of the platform: the desktop has none.
    if (hasPressDown_)
        emit pressedDown();
    if (hasRepeat_)
        startRepeat(kHoldDelay);
    return true;
}

void KeyboardKeyArea::move(int pointId, QPointF scenePosition)
{
    if (pointId != tracked_)
        return;
    const bool inside = containsScenePoint(scenePosition);
    if (inside == pressed_)
        return;
    // Coming back inside presses the face again, and lifting there still taps, but a repeat that
    // was stopped is not started again.
    setPressed(inside);
    if (!inside)
        stopHold();
}

void KeyboardKeyArea::up(int pointId)
{
    if (pointId != tracked_)
        return;
    // The pointer is let go before any signal goes out, so a handler of tapped finds the key ready
    // for a new press.
    tracked_ = kNoPointer;
    stopHold();
    if (pressed_) {
        setPressed(false);
        if (hasTap_)
            emit tapped();
    }
}

// Ends a press without a tap, for a pointer that was taken away rather than lifted.
void KeyboardKeyArea::cancel()
{
    tracked_ = kNoPointer;
    stopHold();
    setPressed(false);
}

void KeyboardKeyArea::activate()
{
    if (!isEnabled() || !isActive())
        return;
    if (hasPressDown_)
        emit pressedDown();
    if (hasTap_)
        emit tapped();
}

bool KeyboardKeyArea::containsScenePoint(QPointF scenePosition) const
{
    if (width() <= 0 || height() <= 0)
        return false;
    return contains(mapFromScene(scenePosition));
}

void KeyboardKeyArea::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    emit pressedChanged();
}

// Each firing arms the next one-shot timer, so a held key repeats at about 400, 490 and 580 ms.
void KeyboardKeyArea::startRepeat(platform::Millis delay)
{
    timer_ = platform::Clock::instance().startTimer(delay, [this] {
        timer_ = 0;
        if (!pressed_)
            return;
        // Armed before the signal, so that a handler which ends the press can still stop the next
        // round through stopHold.
        startRepeat(kRepeatPeriod);
        emit repeated();
    });
}

void KeyboardKeyArea::stopHold()
{
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(timer_, 0));
}

void KeyboardKeyArea::mousePressEvent(QMouseEvent *event)
{
    if (!down(kMousePointer, event->scenePosition()))
        event->ignore();
}

void KeyboardKeyArea::mouseMoveEvent(QMouseEvent *event)
{
    move(kMousePointer, event->scenePosition());
}

void KeyboardKeyArea::mouseReleaseEvent(QMouseEvent *event)
{
    up(kMousePointer);
    event->accept();
}

void KeyboardKeyArea::mouseUngrabEvent()
{
    // After a normal release up has already cleared the id, so an ungrab that follows it does
    // nothing.
    if (tracked_ == kMousePointer)
        cancel();
}

void KeyboardKeyArea::touchEvent(QTouchEvent *event)
{
    bool used = false;
    for (const QEventPoint &point : event->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            used = down(point.id(), point.scenePosition()) || used;
            break;
        case QEventPoint::Updated:
            move(point.id(), point.scenePosition());
            used = used || point.id() == tracked_;
            break;
        case QEventPoint::Released:
            // Must be checked before up, which clears the tracked id.
            used = used || point.id() == tracked_;
            up(point.id());
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::TouchCancel)
        cancel();
    if (!used)
        event->ignore();
}

void KeyboardKeyArea::touchUngrabEvent()
{
    if (tracked_ >= 0)
        cancel();
}

} // namespace movra::shared

#include "moc_keyboard_key_area.cpp"
