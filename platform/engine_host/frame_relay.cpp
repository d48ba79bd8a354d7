#include "platform/engine_host/frame_relay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace movra::platform {

namespace {

QEvent::Type stepEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

FrameRelay::FrameRelay(QQuickWindow &view, std::function<void()> onStep, QObject *parent, Step step)
    : QObject(parent), onStep_(std::move(onStep))
{
    const auto post = [this] { QCoreApplication::postEvent(this, new QEvent(stepEventType()), Qt::HighEventPriority); };
    if (step == Step::Synchronised)
        connect(&view, &QQuickWindow::afterSynchronizing, this, post, Qt::DirectConnection);
    else
        connect(&view, &QQuickWindow::frameSwapped, this, post, Qt::DirectConnection);
}

bool FrameRelay::event(QEvent *event)
{
    if (event->type() != stepEventType())
        return QObject::event(event);
    if (onStep_)
        onStep_();
    return true;
}

} // namespace movra::platform
