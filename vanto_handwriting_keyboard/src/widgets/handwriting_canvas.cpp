/*
 * Turns mouse input into calls on the controller and paints whatever drawing the controller last
 * published. Input never paints directly: a press or move changes the controller, whose changed
 * signal leads to onDrawingChanged, which stores the new snapshot and schedules the paint. Setters
 * for ink only store, notify and schedule a repaint.
 */
#include "vanto_handwriting_keyboard/src/widgets/handwriting_canvas.h"

#include "vanto_handwriting_keyboard/src/widgets/handwriting_painter.h"

#include <QMouseEvent>

namespace movra::handwriting {

HandwritingCanvas::HandwritingCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void HandwritingCanvas::setControllerObject(QObject *controller)
{
    // An object of another type casts to null and so clears the controller, the same as passing
    // null.
    auto *next = qobject_cast<HandwritingController *>(controller);
    if (next == controller_)
        return;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = next;
    if (controller_)
        connect(controller_, &HandwritingController::changed, this, &HandwritingCanvas::onDrawingChanged);
    emit controllerChanged();
    // Picks up the new controller's drawing at once, as its changed signal may not come until the
    // next edit.
    onDrawingChanged();
}

void HandwritingCanvas::setInkColor(const QColor &color)
{
    if (color == inkColor_)
        return;
    inkColor_ = color;
    emit inkChanged();
    update();
}

void HandwritingCanvas::setInkWidth(qreal width)
{
    if (qFuzzyCompare(width, inkWidth_))
        return;
    inkWidth_ = width;
    emit inkChanged();
    update();
}

void HandwritingCanvas::onDrawingChanged()
{
    // A new snapshot object is a new drawing; the same one needs no paint.
    HandwritingController::Snapshot next = controller_ ? controller_->points() : nullptr;
    if (next == painted_)
        return;
    painted_ = std::move(next);
    update();
}

void HandwritingCanvas::paint(QPainter *painter)
{
    if (painted_)
        paintHandwriting(*painter, *painted_, inkColor_, inkWidth_);
}

void HandwritingCanvas::mousePressEvent(QMouseEvent *event)
{
    if (controller_)
        controller_->startStroke(event->position());
    // Accepting the press makes this item the mouse grabber; without it the moves of the stroke
    // would not arrive.
    event->accept();
}

void HandwritingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (controller_)
        controller_->appendPoint(event->position());
    event->accept();
}

void HandwritingCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Adds no point: the stroke ends at the last move, and the next press starts another.
    event->accept();
}

} // namespace movra::handwriting

#include "moc_handwriting_canvas.cpp"
