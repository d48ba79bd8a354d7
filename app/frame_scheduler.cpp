#include "app/frame_scheduler.h"

#include "platform/engine_host/engine_host.h"
#include "platform/engine_host/frame_relay.h"

#include <QQuickWindow>

namespace movra::app {

FrameScheduler::~FrameScheduler() = default;

QuickFrameScheduler::QuickFrameScheduler(platform::EngineHost &host, QObject *parent)
    : QObject(parent), host_(host), view_(&host.view()), counts_(std::make_shared<Counts>())
{
    // Both emitted on the render thread, a frame's synchronisation before its
    // swap; the swap also reaches this (UI thread) object, ahead of its other
    // queued work. The direct handlers touch only the shared counts.
    connect(view_.data(), &QQuickWindow::beforeSynchronizing, this, [counts = counts_] { ++counts->synced; },
            Qt::DirectConnection);
    connect(view_.data(), &QQuickWindow::frameSwapped, this,
            [counts = counts_] { counts->swapped = counts->synced.load(); }, Qt::DirectConnection);
    // After the counts' handler: it runs first.
    new platform::FrameRelay(*view_, [this] { frameSwapped(); }, this);
}

void QuickFrameScheduler::afterNextFrame(std::function<void()> callback)
{
    pending_.push_back({counts_->synced.load(), std::move(callback)});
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
    if (waitingForFirst_ || pending_.empty())
        return;
    const quint64 swapped = counts_->swapped.load();
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto &entry : std::exchange(pending_, {}))
        (entry.syncedBefore < swapped ? ready : later).push_back(std::move(entry));
    pending_ = std::move(later);
    // The frame that was on its way showed nothing of theirs: one more.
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
