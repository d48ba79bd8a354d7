/*
 * Defers a step until a frame that includes the present scene changes has been swapped. An
 * installed scheduler takes precedence, then an exposed Quick window, then the event loop.
 */
#include "core/keyboard/next_frame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace movra::core {

namespace {
NextFrame::Scheduler &nextFrameScheduler()
{
    static NextFrame::Scheduler scheduler;
    return scheduler;
}

QQuickWindow *shownQuickWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (quick && quick->isExposed())
            return quick;
    }
    return nullptr;
}
} // namespace

void NextFrame::schedule(std::function<void()> step)
{
    if (const auto &scheduler = nextFrameScheduler()) {
        scheduler(std::move(step));
        return;
    }
    QQuickWindow *window = shownQuickWindow();
    if (!window) {
        // With no frame to wait for, a zero timer still keeps the step from running inside the
        // caller.
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
        return;
    }
    // The swap of a frame synchronised after this call: one already on its
    // way (its swap signal may still be queued) drew the scene before it.
    auto shared = std::make_shared<std::function<void()>>(std::move(step));
    // With a threaded render loop this signal comes from the render thread, so the direct
    // connection hooks the swap of this very frame. The queued inner connection brings the step
    // back to the application's thread, and single-shot makes each fire once.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, shared] {
            QObject::connect(
                window, &QQuickWindow::frameSwapped, QCoreApplication::instance(), [shared] { (*shared)(); },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    // An idle window draws nothing by itself, so without this request the step could wait
    // indefinitely.
    window->update();
}

void NextFrame::setScheduler(Scheduler scheduler)
{
    nextFrameScheduler() = std::move(scheduler);
}

} // namespace movra::core
