/*
 * Fires on a press and, if asked to, keeps firing from a chain of one-shot timers, each of which
 * arms the next. At most one timer is pending, and release stops it.
 */
#include "vanto_handwriting_keyboard/src/widgets/pad_key_repeater.h"

namespace movra::handwriting {

PadKeyRepeater::~PadKeyRepeater()
{
    release();
}

void PadKeyRepeater::press()
{
    release();
    held_ = true;
    emit fired();
    // A slot of fired may have called release, so held_ is read again.
    if (repeats_ && held_)
        tick(kHoldDelay);
}

void PadKeyRepeater::release()
{
    held_ = false;
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(timer_, 0));
}

void PadKeyRepeater::tick(platform::Millis delay)
{
    timer_ = platform::Clock::instance().startTimer(delay, [this] {
        timer_ = 0;
        if (!held_)
            return;
        // Armed before the signal, so a release inside a slot also stops this next tick.
        tick(kRepeatPeriod);
        emit fired();
    });
}

} // namespace movra::handwriting

#include "moc_pad_key_repeater.cpp"
