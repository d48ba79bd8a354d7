#pragma once

// Brings a step of a view's frames (its synchronisation or its swap) to the
// UI thread ahead of its other queued work. Both are announced on the
// render thread; a queued connection would run behind every reply, picture
// and timer posted while the UI thread waited, and what waits for a frame
// (the splash going, start-up going on) would wait for them too.

#include <QObject>

#include <functional>

class QQuickWindow;

namespace movra::platform {

class FrameRelay final : public QObject
{
public:
    enum class Step
    {
        // The scene is synchronised: the UI thread is free again while the
        // frame renders.
        Synchronised,
        // The frame is on screen.
        Swapped,
    };

    // `onStep` runs on this object's thread once for each frame that
    // reaches `step`.
    FrameRelay(QQuickWindow &view, std::function<void()> onStep, QObject *parent = nullptr, Step step = Step::Swapped);

protected:
    bool event(QEvent *event) override;

private:
    std::function<void()> onStep_;
};

} // namespace movra::platform
