#pragma once

// Runs callbacks after the next frame the engine draws.

#include <QObject>
#include <QPointer>

#include <functional>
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

// Over the engine host: the host's first-frame notice (the runner draws the
// first frame off screen while the window is hidden), then the view's
// swapped frames.
class QuickFrameScheduler final : public QObject, public FrameScheduler
{
public:
    explicit QuickFrameScheduler(platform::EngineHost &host, QObject *parent = nullptr);

    void afterNextFrame(std::function<void()> callback) override;

private:
    void frameDrawn();

    platform::EngineHost &host_;
    QPointer<QQuickWindow> view_;
    std::vector<std::function<void()>> pending_;
    bool waitingForFirst_ = false;
};

} // namespace movra::app
