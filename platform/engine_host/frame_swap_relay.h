#pragma once

// Brings a view's swapped frames to the UI thread ahead of its other queued
// work. The swap is announced on the render thread; a queued connection
// would run behind every reply, picture and timer posted while the UI
// thread waited, and what waits for a frame on screen (the splash going,
// start-up going on) would wait for them too.

#include <QObject>

#include <functional>

class QQuickWindow;

namespace movra::platform {

class FrameSwapRelay final : public QObject
{
public:
    // `onSwapped` runs on this object's thread once for each swapped frame.
    FrameSwapRelay(QQuickWindow &view, std::function<void()> onSwapped, QObject *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    std::function<void()> onSwapped_;
};

} // namespace movra::platform
