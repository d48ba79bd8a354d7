#pragma once

// Frames drawn when the test says so.

#include "app/frame_scheduler.h"
#include "tests/support/test_support.h"

#include <functional>
#include <utility>
#include <vector>

namespace movra::test {

class FakeFrames : public app::FrameScheduler
{
public:
    void afterNextFrame(std::function<void()> callback) override { pending.push_back(std::move(callback)); }
    // Draws one frame.
    void frame()
    {
        auto ready = std::exchange(pending, {});
        for (auto &callback : ready)
            callback();
        spin(1);
    }
    std::vector<std::function<void()>> pending;
};

} // namespace movra::test
