/*
 * Keeps one child item that shows the frames of the engine's current controller and fits it into
 * the available space. Each state change of the engine runs refresh, which swaps the item when the
 * controller has changed and then redoes the layout, so a newly known aspect ratio takes effect.
 */
#include "core/video/video_frames.h"

#include "core/video/video_controller.h"
#include "core/video/video_engine.h"

namespace movra::core {

VideoFrames::VideoFrames(QQuickItem *parent) : QQuickItem(parent)
{
}

VideoFrames::~VideoFrames()
{
    // setParentItem sets the visual parent, not the owner, so the item is deleted here.
    delete frameItem_.data();
}

void VideoFrames::setEngine(VideoEngine *engine)
{
    if (engine == engine_)
        return;
    if (engine_)
        disconnect(engine_, nullptr, this, nullptr);
    engine_ = engine;
    if (engine_)
        connect(engine_, &VideoEngine::playbackStateChanged, this, &VideoFrames::refresh);
    refresh();
    emit engineChanged();
}

void VideoFrames::refresh()
{
    VideoController *source = engine_ ? engine_->frameSource() : nullptr;
    if (source != source_ || (source && !frameItem_)) {
        delete frameItem_.data();
        source_ = source;
        if (source_) {
            frameItem_ = source_->createFrameItem();
            frameItem_->setParentItem(this);
        }
        emit frameItemChanged();
    }
    layoutFrames();
}

void VideoFrames::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    layoutFrames();
}

void VideoFrames::layoutFrames()
{
    if (!frameItem_ || !source_)
        return;
    const double aspect = source_->value().aspectRatio;
    QSizeF size(width(), height());
    // At 1000 by 500 with an aspect of 1.5, 1000 / 500 = 2 is too wide, so the width becomes 750
    // and the item sits at x = 125.
    if (aspect > 0 && height() > 0) {
        if (width() / height() > aspect)
            size.setWidth(height() * aspect);
        else
            size.setHeight(width() / aspect);
    }
    frameItem_->setSize(size);
    frameItem_->setPosition({(width() - size.width()) / 2, (height() - size.height()) / 2});
}

} // namespace movra::core

#include "moc_video_frames.cpp"
