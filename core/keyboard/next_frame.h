#pragma once

#include <functional>

namespace movra::core {

// Runs a step after the next frame of the application's window has been
// drawn (at once from the event loop when no window is shown). Steps check
// their owner themselves: a step may run after its owner is gone.
class NextFrame
{
public:
    using Scheduler = std::function<void(std::function<void()> step)>;

    NextFrame() = delete;

    static void schedule(std::function<void()> step);
    // Tests: replaces the scheduler; an empty one restores the window's.
    static void setScheduler(Scheduler scheduler);
};

} // namespace movra::core
