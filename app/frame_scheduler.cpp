#include "app/frame_scheduler.h"

#include "platform/engine_host/engine_host.h"

#include <QQuickWindow>

namespace movra::app {

FrameScheduler::~FrameScheduler() = default;

QuickFrameScheduler::QuickFrameScheduler(platform::EngineHost &host, QObject *parent)
    : QObject(parent), host_(host), view_(&host.view())
{
    // Emitted on the render thread; queued to this (UI thread) object.
    connect(view_.data(), &QQuickWindow::frameSwapped, this, &QuickFrameScheduler::frameDrawn, Qt::QueuedConnection);
}

void QuickFrameScheduler::afterNextFrame(std::function<void()> callback)
{
    pending_.push_back(std::move(callback));
    if (!host_.firstFrameDrawn()) {
        if (!waitingForFirst_) {
            waitingForFirst_ = true;
            QPointer<QuickFrameScheduler> self = this;
            host_.whenFirstFrameDrawn([self] {
                if (self)
                    self->frameDrawn();
            });
        }
        return;
    }
    if (view_)
        view_->update();
}

void QuickFrameScheduler::frameDrawn()
{
    waitingForFirst_ = false;
    // Callbacks registered while these run wait for the next frame.
    auto ready = std::exchange(pending_, {});
    for (auto &callback : ready)
        callback();
}

} // namespace movra::app
