/*
 * Collects pen positions into time-stamped strokes and announces each change. Edits that alter the
 * strokes end in markChanged, while a point without a started stroke or a clear of an empty
 * drawing does nothing and emits nothing.
 */
#include "vanto_handwriting_keyboard/src/session/handwriting_controller.h"

#include "platform/async/clock.h"

namespace movra::handwriting {

namespace {
HandwritingPoint handwritingPointAt(QPointF position)
{
    return {position.x(), position.y(), platform::Clock::instance().epochMs()};
}
} // namespace

void HandwritingController::startStroke(QPointF position)
{
    strokes_.push_back({handwritingPointAt(position)});
    markChanged();
}

void HandwritingController::appendPoint(QPointF position)
{
    if (strokes_.empty())
        return;
    strokes_.back().push_back(handwritingPointAt(position));
    markChanged();
}

void HandwritingController::clear()
{
    if (strokes_.empty())
        return;
    strokes_.clear();
    markChanged();
}

HandwritingController::Snapshot HandwritingController::points() const
{
    if (!snapshot_)
        snapshot_ = std::make_shared<const HandwritingDrawing>(strokes_);
    return snapshot_;
}

void HandwritingController::markChanged()
{
    // Dropped before the signal, so a slot that calls points() sees the new strokes. Snapshots
    // already handed out stay unchanged.
    snapshot_.reset();
    emit changed();
}

} // namespace movra::handwriting

#include "moc_handwriting_controller.cpp"
