/*
 * Keeps the one visible toast in current_ and a timer that clears it. A new request replaces both,
 * and each change is announced through changed().
 */
#include "core/toast/app_toast_host.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"

namespace movra::core {

AppToastHost::AppToastHost(QObject *parent) : QObject(parent) {}

AppToastHost::~AppToastHost()
{
    // The timer callback captures this, so it must not outlive the host.
    stopTimer();
    AppToast::unsubscribe(this);
}

void AppToastHost::start()
{
    if (started_)
        return;
    started_ = true;
    const QList<ToastRequest> kept = AppToast::subscribe(this);
    for (const auto &request : kept)
        showRequest(request);
}

QString AppToastHost::message() const
{
    return current_ ? current_->message : QString();
}

bool AppToastHost::isError() const
{
    return current_ && current_->isError;
}

AppToastHost::Gravity AppToastHost::gravity() const
{
    if (!current_)
        return Center;
    switch (current_->gravity) {
    case ToastGravity::top:
        return Top;
    case ToastGravity::bottom:
        return Bottom;
    case ToastGravity::center:
        break;
    }
    return Center;
}

void AppToastHost::showRequest(const ToastRequest &request)
{
    // Without this the old timer would hide the new toast early: toasts at 0 and 1500 ms would
    // vanish at 2000 instead of 3500.
    stopTimer();
    current_ = request;
    // Remembered so that the timer is later stopped on the clock that started it.
    timerClock_ = &platform::Clock::instance();
    timer_ = timerClock_->startTimer(platform::Millis(kDurationMs), [this] {
        // The timer has fired, so its id must not be stopped later.
        timer_ = 0;
        hide();
    });
    emit changed();
}

void AppToastHost::hide()
{
    current_.reset();
    emit changed();
}

void AppToastHost::stopTimer()
{
    if (timer_ && timerClock_)
        platform::Clock::stopTimerOn(timerClock_, timer_);
    timer_ = 0;
}

} // namespace movra::core

#include "moc_app_toast_host.cpp"
