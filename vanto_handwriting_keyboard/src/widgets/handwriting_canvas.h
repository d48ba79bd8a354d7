/*
 * Declares the QML item that links a handwriting controller to the screen. QML sets the controller
 * and the ink as properties, mouse handlers feed the controller, and paint draws the stored
 * snapshot rather than asking the controller again.
 */
#pragma once

#include "vanto_handwriting_keyboard/src/session/handwriting_controller.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace movra::handwriting {

// The drawing surface of the pad: a press starts a stroke at the local
// position, each move appends a point; repaints when the drawing changes.
class HandwritingCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inkChanged)
    Q_PROPERTY(qreal inkWidth READ inkWidth WRITE setInkWidth NOTIFY inkChanged)

public:
    explicit HandwritingCanvas(QQuickItem *parent = nullptr);

    // Typed as QObject for the QML property; controller() gives C++ callers the real type.
    QObject *controllerObject() const { return controller_; }
    void setControllerObject(QObject *controller);
    HandwritingController *controller() const { return controller_; }
    QColor inkColor() const { return inkColor_; }
    void setInkColor(const QColor &color);
    qreal inkWidth() const { return inkWidth_; }
    void setInkWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void controllerChanged();
    void inkChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onDrawingChanged();

    // Not owned. Becomes null by itself when the controller is destroyed, so each use checks it
    // first.
    QPointer<HandwritingController> controller_;
    // The drawing paint shows; null paints nothing. Compared by identity, not by content.
    HandwritingController::Snapshot painted_;
    QColor inkColor_ = Qt::black;
    // In item units, the same as the points.
    qreal inkWidth_ = 3;
};

} // namespace movra::handwriting
