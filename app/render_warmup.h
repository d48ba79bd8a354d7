#pragma once

// The root page's frame is the renderer's first with content: on a software
// rasteriser most of it goes to compiling the pipeline of each kind of item,
// and on the render thread to loading font engines (they are kept per
// thread). RenderWarmup makes a sample of each kind (RenderWarmup.qml, left
// of the window, where none of it can be seen) before the first frame,
// hidden, and loads the first screen's fonts on the render thread as soon
// as that frame is done. Just before the root page is made it shows the
// samples for a frame of their own: the render thread draws them while the
// UI thread makes the root page.

#include "platform/async/clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace movra::platform {
class FrameRelay;
}

namespace movra::app {

class RenderWarmup final : public QObject
{
public:
    RenderWarmup(QQmlEngine &engine, QQuickWindow &view, QObject *parent = nullptr);
    ~RenderWarmup() override;

    // Before the view's first frame: makes the samples, hidden. Made samples
    // load their fonts on the render thread once the next frame is done.
    void prepare();

    // Shows the samples (made now when `prepare` did not make them) and,
    // once their frame is synchronised, removes them and runs `then`. `then`
    // runs at once when the view draws no frames (it is not exposed), when
    // the samples cannot be made and on every call after the first; at the
    // latest after kLongestWait.
    void run(std::function<void()> then);

    static constexpr platform::Millis kLongestWait{500};

private:
    // Makes the samples, hidden, with their fonts after the next frame.
    void makeSamples();
    void finish();

    QQmlEngine &engine_;
    QPointer<QQuickWindow> view_;
    std::unique_ptr<QQuickItem> samples_;
    QMetaObject::Connection fontsAfterFrame_;
    platform::FrameRelay *relay_ = nullptr;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId guard_ = 0;
    std::function<void()> then_;
    bool ran_ = false;
};

} // namespace movra::app
