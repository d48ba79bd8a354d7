/*
 * Turns mouse and touch input inside a study card's shape into taps, and tints that shape while it
 * is pressed. setKind and setUnitScale refresh the shape through rebuildShape; contains tests it
 * and paint fills it. Mouse and touch follow the same course: a press inside arms the area, moving
 * out disarms it, and a release inside emits tapped if it is still armed. Changes of the pressed
 * state go through setPressed, which repaints and signals once per change.
 */
#include "features/wordbook/home/study_card_tap_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace movra::features::wordbook {

StudyCardTapArea::StudyCardTapArea(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setAntialiasing(true);
}

void StudyCardTapArea::setKind(const QString &kind)
{
    if (kind == kindName_)
        return;
    kindName_ = kind;
    // An unknown name leaves no kind, so the shape and both rectangles are empty and no point is
    // contained.
    kind_ = studyCardKindNamed(kind);
    rebuildShape();
    emit kindChanged();
}

void StudyCardTapArea::setUnitScale(double scale)
{
    if (qFuzzyCompare(scale, scale_))
        return;
    scale_ = scale;
    rebuildShape();
    emit unitScaleChanged();
}

void StudyCardTapArea::setTapEnabled(bool enabled)
{
    if (enabled == tapEnabled_)
        return;
    tapEnabled_ = enabled;
    // Dropping the press here keeps the coming release from emitting tapped.
    if (!enabled)
        setPressed(false);
    emit tapEnabledChanged();
}

void StudyCardTapArea::setTintColor(const QColor &color)
{
    if (color == tint_)
        return;
    tint_ = color;
    // The tint is visible only during a press, so otherwise no repaint is needed.
    if (pressed_)
        update();
    emit tintColorChanged();
}

QRectF StudyCardTapArea::box() const
{
    return kind_ ? studyCardBox(*kind_) : QRectF();
}

QRectF StudyCardTapArea::artRect() const
{
    return kind_ ? studyCardArtRect(*kind_) : QRectF();
}

// Qt Quick also asks this when delivering pointer events, so points in the item's rectangle but
// outside the shape can reach items beneath.
bool StudyCardTapArea::contains(const QPointF &point) const
{
    return tapEnabled_ && shape_.contains(point);
}

void StudyCardTapArea::paint(QPainter *painter)
{
    if (!pressed_)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape_, tint_);
}

void StudyCardTapArea::mousePressEvent(QMouseEvent *event)
{
    if (!contains(event->position())) {
        // An ignored press is offered to the items below, and this one does not become the mouse
        // grabber.
        event->ignore();
        return;
    }
    setPressed(true);
    event->accept();
}

void StudyCardTapArea::mouseMoveEvent(QMouseEvent *event)
{
    // Sliding back in does not press again; that takes a new press.
    if (pressed_ && !contains(event->position()))
        setPressed(false);
}

void StudyCardTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the reset, which comes first so that handlers of tapped find the area already
    // released.
    const bool wasPressed = pressed_;
    setPressed(false);
    if (wasPressed && contains(event->position()))
        emit tapped();
}

void StudyCardTapArea::mouseUngrabEvent()
{
    // Another item, such as a Flickable, took over the mouse: no release will follow to clear the
    // tint.
    setPressed(false);
}

void StudyCardTapArea::touchEvent(QTouchEvent *event)
{
    if (event->points().isEmpty()) {
        event->ignore();
        return;
    }
    // Just the first point is followed; further fingers neither press nor release.
    const QEventPoint &point = event->points().constFirst();
    switch (point.state()) {
    case QEventPoint::Pressed:
        if (!contains(point.position())) {
            event->ignore();
            return;
        }
        setPressed(true);
        break;
    case QEventPoint::Updated:
        if (pressed_ && !contains(point.position()))
            setPressed(false);
        break;
    case QEventPoint::Released: {
        const bool wasPressed = pressed_;
        setPressed(false);
        if (wasPressed && contains(point.position()))
            emit tapped();
        break;
    }
    default:
        break;
    }
    event->accept();
}

void StudyCardTapArea::rebuildShape()
{
    shape_ = kind_ ? studyCardTapShape(*kind_, scale_) : QPainterPath();
    // Repaints for an empty shape too, so that no old tint stays on screen.
    update();
}

void StudyCardTapArea::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    update();
    emit pressedChanged();
}

} // namespace movra::features::wordbook

#include "moc_study_card_tap_area.cpp"
