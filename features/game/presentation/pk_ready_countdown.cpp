/*
 * Runs a chain of one-shot timers in which each step arms the next, so at most one is pending.
 * Counted from the first showing, readySound comes at 300 ms, showGo at 1200 ms and finished at
 * 3200 ms. started_ is never reset, so a later showing does not restart the chain.
 */
#include "features/game/presentation/pk_ready_countdown.h"

namespace movra::features::game {

PkReadyCountdown::PkReadyCountdown(QObject *parent) : QObject(parent) {}

PkReadyCountdown::~PkReadyCountdown()
{
    // The timer's callback captures this, so a pending one must not outlive the object.
    if (timer_)
        platform::Clock::stopTimerOn(clock_, timer_);
}

void PkReadyCountdown::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    emit shownChanged();
    if (shown_ && !started_) {
        started_ = true;
        after(kReadySound, &PkReadyCountdown::soundStep);
    }
}

void PkReadyCountdown::after(platform::Millis delay, void (PkReadyCountdown::*step)())
{
    clock_ = &platform::Clock::instance();
    timer_ = clock_->startTimer(delay, [this, step] {
        // Cleared before the step runs, because the step may arm the next timer and store its id
        // here.
        timer_ = 0;
        // Hiding does not stop the timer: shown again before it fires, the chain simply goes on.
        if (shown_)
            (this->*step)();
    });
}

void PkReadyCountdown::soundStep()
{
    emit readySound();
    after(kGo, &PkReadyCountdown::goStep);
}

void PkReadyCountdown::goStep()
{
    showGo_ = true;
    emit showGoChanged();
    after(kFinish, &PkReadyCountdown::finishStep);
}

void PkReadyCountdown::finishStep()
{
    emit finished();
}

} // namespace movra::features::game
