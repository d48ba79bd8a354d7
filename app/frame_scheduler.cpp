#include "app/frame_scheduler.h"

#include "platform/engine_host/engine_host.h"

#include <QQuickWindow>

namespace movra::app {

FrameScheduler::~FrameScheduler() = default;

QuickFrameScheduler::QuickFrameScheduler(platform::EngineHost &host, QObject *parent)
    : QObject(parent), host_(host), view_(&host.view()), syncs_(std::make_shared<std::atomic<quint64>>(0))
{
    // Both emitted on the render thread: a frame's synchronisation is
    // counted there, its swap is queued to this (UI thread) object. Frames
    // are synchronised and swapped in turn.
    connect(view_.data(), &QQuickWindow::beforeSynchronizing, this, [syncs = syncs_] { ++*syncs; },
            Qt::DirectConnection);
    connect(view_.data(), &QQuickWindow::frameSwapped, this, &QuickFrameScheduler::frameSwapped,
            Qt::QueuedConnection);
}

void QuickFrameScheduler::afterNextFrame(std::function<void()> callback)
{
    pending_.push_back({syncs_->load(), std::move(callback)});
    if (!host_.firstFrameDrawn()) {
        if (!waitingForFirst_) {
            waitingForFirst_ = true;
            QPointer<QuickFrameScheduler> self = this;
            host_.whenFirstFrameDrawn([self] {
                if (self)
                    self->firstFrameDrawn();
            });
        }
        return;
    }
    if (view_)
        view_->update();
}

void QuickFrameScheduler::firstFrameDrawn()
{
    waitingForFirst_ = false;
    run(std::exchange(pending_, {}));
}

void QuickFrameScheduler::frameSwapped()
{
    ++swaps_;
    if (waitingForFirst_)
        return;
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto &entry : std::exchange(pending_, {}))
        (entry.syncedBefore < swaps_ ? ready : later).push_back(std::move(entry));
    pending_ = std::move(later);
    // A frame synchronised without a swap (drawn off screen) makes the count
    // lag: the waiting ones ask for one more.
    if (!pending_.empty() && view_)
        view_->update();
    run(std::move(ready));
}

void QuickFrameScheduler::run(std::vector<Pending> ready)
{
    // Callbacks registered while these run wait for a later frame.
    for (auto &entry : ready)
        entry.callback();
}

} // namespace movra::app
