#pragma once

// Runs callbacks after the next frame the engine draws.

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QQuickWindow;

namespace movra::platform {
class EngineHost;
}

namespace movra::app {

class FrameScheduler
{
public:
    virtual ~FrameScheduler();

    // `callback` runs once, after the next frame (a frame is asked for).
    virtual void afterNextFrame(std::function<void()> callback) = 0;
};

// Over the engine host: the host's first-frame notice (the runner may draw
// the first frame off screen while the window is hidden), then the view's
// swapped frames. A callback waits for a frame whose synchronisation began
// after it was registered: a frame already on its way when the callback came
// (its swap still queued) shows nothing of what changed just before. Frames
// are numbered by their synchronisation, so one synchronised and never
// swapped (a grab) holds no later frame back.
class QuickFrameScheduler final : public QObject, public FrameScheduler
{
public:
    explicit QuickFrameScheduler(platform::EngineHost &host, QObject *parent = nullptr);

    void afterNextFrame(std::function<void()> callback) override;

private:
    struct Pending
    {
        // The number of the last frame synchronised at registration.
        quint64 syncedBefore = 0;
        std::function<void()> callback;
    };
    // Written on the render thread, read on this object's.
    struct Counts
    {
        std::atomic<quint64> synced{0};
        std::atomic<quint64> swapped{0};
    };

    void firstFrameDrawn();
    void frameSwapped();
    void run(std::vector<Pending> ready);

    platform::EngineHost &host_;
    QPointer<QQuickWindow> view_;
    std::shared_ptr<Counts> counts_;
    std::vector<Pending> pending_;
    bool waitingForFirst_ = false;
};

} // namespace movra::app
