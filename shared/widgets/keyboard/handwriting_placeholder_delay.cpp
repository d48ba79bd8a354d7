/*
 * Runs a one-shot delay that follows an on/off flag. Each change of the flag first cancels a
 * pending timer and clears the elapsed state; switching on then starts a full new wait.
 */
#include "shared/widgets/keyboard/handwriting_placeholder_delay.h"

#include <utility>

namespace movra::shared {

HandwritingPlaceholderDelay::HandwritingPlaceholderDelay(QObject *parent) : QObject(parent)
{
}

HandwritingPlaceholderDelay::~HandwritingPlaceholderDelay()
{
    // The timer callback captures this object, so a pending timer must not outlive it.
    stopWait();
}

void HandwritingPlaceholderDelay::setRunning(bool running)
{
    if (running == running_)
        return;
    running_ = running;
    stopWait();
    setElapsed(false);
    if (running_)
        timer_ = platform::Clock::instance().startTimer(kDelay, [this] {
            // The id is cleared before the signal goes out, so a handler that switches running off
            // does not stop a timer that has already fired.
            timer_ = 0;
            setElapsed(true);
        });
    emit runningChanged();
}

void HandwritingPlaceholderDelay::setElapsed(bool elapsed)
{
    if (elapsed == elapsed_)
        return;
    elapsed_ = elapsed;
    emit elapsedChanged();
}

void HandwritingPlaceholderDelay::stopWait()
{
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(timer_, 0));
}

} // namespace movra::shared

#include "moc_handwriting_placeholder_delay.cpp"
