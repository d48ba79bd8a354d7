#include "app/frame_scheduler.h"

#include "platform/engine_host/engine_host.h"

#include <QQuickWindow>

#include <limits>

namespace movra::app {

FrameScheduler::~FrameScheduler() = default;

QuickFrameScheduler::QuickFrameScheduler(platform::EngineHost &host, QObject *parent)
    : QObject(parent), host_(host), view_(&host.view()), counts_(std::make_shared<Counts>())
{
    // Both emitted on the render thread, a frame's synchronisation before its
    // swap; the swap also reaches this (UI thread) object a turn later. The
    // direct handlers touch only the shared counts.
    connect(view_.data(), &QQuickWindow::beforeSynchronizing, this, [counts = counts_] { ++counts->synced; },
            Qt::DirectConnection);
    connect(view_.data(), &QQuickWindow::frameSwapped, this,
            [counts = counts_] { counts->swapped = counts->synced.load(); }, Qt::DirectConnection);
    connect(view_.data(), &QQuickWindow::frameSwapped, this, &QuickFrameScheduler::frameSwapped,
            Qt::QueuedConnection);
    connect(view_.data(), &QQuickWindow::afterSynchronizing, this, &QuickFrameScheduler::frameSynchronised,
            Qt::QueuedConnection);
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

void QuickFrameScheduler::afterNextFrameSynchronised(std::function<void()> callback)
{
    pendingSync_.push_back({counts_->synced.load(), std::move(callback)});
    // Before the first frame the host asks for that one.
    if (host_.firstFrameDrawn() && view_)
        view_->update();
}

void QuickFrameScheduler::firstFrameDrawn()
{
    waitingForFirst_ = false;
    // The drawn frame holds what came before its synchronisation; a callback
    // that came after it waits for the next one. A host drawing without a
    // synchronisation seen here tells nothing finer: all of them run.
    const quint64 synced = counts_->synced.load();
    const quint64 frames = synced > 0 ? synced : std::numeric_limits<quint64>::max();
    std::vector<Pending> ready = takeReady(pendingSync_, frames);
    for (auto &entry : takeReady(pending_, frames))
        ready.push_back(std::move(entry));
    if ((!pending_.empty() || !pendingSync_.empty()) && view_)
        view_->update();
    run(std::move(ready));
}

void QuickFrameScheduler::frameSwapped()
{
    if (waitingForFirst_ || pending_.empty())
        return;
    std::vector<Pending> ready = takeReady(pending_, counts_->swapped.load());
    // The frame that was on its way showed nothing of theirs: one more.
    if (!pending_.empty() && view_)
        view_->update();
    run(std::move(ready));
}

void QuickFrameScheduler::frameSynchronised()
{
    if (pendingSync_.empty())
        return;
    std::vector<Pending> ready = takeReady(pendingSync_, counts_->synced.load());
    if (!pendingSync_.empty() && view_)
        view_->update();
    run(std::move(ready));
}

std::vector<QuickFrameScheduler::Pending> QuickFrameScheduler::takeReady(std::vector<Pending> &pending,
                                                                          quint64 frames)
{
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto &entry : std::exchange(pending, {}))
        (entry.syncedBefore < frames ? ready : later).push_back(std::move(entry));
    pending = std::move(later);
    return ready;
}

void QuickFrameScheduler::run(std::vector<Pending> ready)
{
    // Callbacks registered while these run wait for a later frame.
    for (auto &entry : ready)
        entry.callback();
}

} // namespace movra::app
