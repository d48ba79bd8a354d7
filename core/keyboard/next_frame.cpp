#include "core/keyboard/next_frame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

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
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
        return;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, QCoreApplication::instance(), std::move(step),
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

void NextFrame::setScheduler(Scheduler scheduler)
{
    nextFrameScheduler() = std::move(scheduler);
}

} // namespace movra::core
