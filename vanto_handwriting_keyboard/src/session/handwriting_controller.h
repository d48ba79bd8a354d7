#pragma once

#include "vanto_handwriting_keyboard/src/model/handwriting_point.h"

#include <QObject>
#include <QPointF>
#include <memory>

namespace movra::handwriting {

// The strokes of the drawing. points() hands out one read-only snapshot,
// made on the first read after a change and shared until the next change.
class HandwritingController : public QObject
{
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const HandwritingDrawing>;

    using QObject::QObject;

    // Points are timed now, on the process clock's wall time.
    Q_INVOKABLE void startStroke(QPointF position);
    Q_INVOKABLE void appendPoint(QPointF position);
    Q_INVOKABLE void clear();
    Snapshot points() const;
    bool isEmpty() const { return strokes_.empty(); }

signals:
    void changed();

private:
    void markChanged();

    HandwritingDrawing strokes_;
    mutable Snapshot snapshot_;
};

} // namespace movra::handwriting
