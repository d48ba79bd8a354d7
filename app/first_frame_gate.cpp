/*
 * Shows the held content once and queues the splash's dismissal for after the next frame.
 */
#include "app/first_frame_gate.h"

#include "app/frame_scheduler.h"

namespace movra::app {

FirstFrameGate::FirstFrameGate(FrameScheduler &frames, ShowContent showContent, DismissSplash dismissSplash)
    : frames_(frames), showContent_(std::move(showContent)), dismissSplash_(std::move(dismissSplash)),
      self_(std::make_shared<FirstFrameGate *>(this))
{
}

FirstFrameGate::~FirstFrameGate()
{
    *self_ = nullptr;
}

void FirstFrameGate::release()
{
    if (!held_)
        return;
    // Cleared before the callback runs, so a release made from inside showContent returns at once.
    held_ = false;
    if (showContent_)
        showContent_();
    // Asked for after the content is shown, so the frame waited for is one that can contain it.
    frames_.afterNextFrame([self = self_] {
        if (*self && (*self)->dismissSplash_)
            (*self)->dismissSplash_();
    });
}

} // namespace movra::app
