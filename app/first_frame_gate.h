#pragma once

// Holds back what the application draws until start-up decides what to
// show, then lets it through and releases the runner's splash. While held,
// the root view is built and laid out but not shown, so every frame the
// engine draws is empty (and covered by the splash): releasing right after
// the decisive change (the dialog shown, the error view, the root page)
// makes the next frame the first one with content. The release happens
// once; the splash goes after that frame.

#include <functional>
#include <memory>

namespace movra::app {

class FrameScheduler;

class FirstFrameGate
{
public:
    using ShowContent = std::function<void()>;
    using DismissSplash = std::function<void()>;

    FirstFrameGate(FrameScheduler &frames, ShowContent showContent, DismissSplash dismissSplash);
    ~FirstFrameGate();
    FirstFrameGate(const FirstFrameGate &) = delete;
    FirstFrameGate &operator=(const FirstFrameGate &) = delete;

    bool isHeld() const { return held_; }
    // Shows the content now and dismisses the splash after its frame; does
    // nothing once released.
    void release();

private:
    FrameScheduler &frames_;
    ShowContent showContent_;
    DismissSplash dismissSplash_;
    bool held_ = true;
    // Frame callbacks that outlive the gate do nothing.
    std::shared_ptr<FirstFrameGate *> self_;
};

} // namespace movra::app
