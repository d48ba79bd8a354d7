#pragma once

#include "core/keyboard/next_frame.h"
#include "core/keyboard/system_text_input.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace movra::core::test {

// Frames drawn by hand: steps wait until flush().
class ManualFrames
{
public:
    ManualFrames()
    {
        NextFrame::setScheduler([this](std::function<void()> step) { steps_.push_back(std::move(step)); });
    }
    ~ManualFrames() { NextFrame::setScheduler({}); }

    // Runs the steps scheduled before this frame.
    void flush()
    {
        std::deque<std::function<void()>> due;
        due.swap(steps_);
        for (auto &step : due)
            step();
    }
    size_t pending() const { return steps_.size(); }

private:
    std::deque<std::function<void()>> steps_;
};

// Records the text-input methods; can be told to fail.
class RecordingTextInput final : public SystemTextInput
{
public:
    RecordingTextInput() { SystemTextInput::setInstance(this); }
    ~RecordingTextInput() override { SystemTextInput::setInstance(nullptr); }

    void invoke(const QString &method) override
    {
        calls << method;
        if (fail)
            throw std::runtime_error("engine gone");
    }

    QStringList calls;
    bool fail = false;
};

} // namespace movra::core::test
