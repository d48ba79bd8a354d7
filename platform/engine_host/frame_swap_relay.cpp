#include "platform/engine_host/frame_swap_relay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace movra::platform {

namespace {

QEvent::Type swapEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

FrameSwapRelay::FrameSwapRelay(QQuickWindow &view, std::function<void()> onSwapped, QObject *parent)
    : QObject(parent), onSwapped_(std::move(onSwapped))
{
    connect(&view, &QQuickWindow::frameSwapped, this,
            [this] { QCoreApplication::postEvent(this, new QEvent(swapEventType()), Qt::HighEventPriority); },
            Qt::DirectConnection);
}

bool FrameSwapRelay::event(QEvent *event)
{
    if (event->type() != swapEventType())
        return QObject::event(event);
    if (onSwapped_)
        onSwapped_();
    return true;
}

} // namespace movra::platform
