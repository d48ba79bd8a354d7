#pragma once

// One wait filled from outside (a player event, a test): its waiters resume
// at once when it completes or fails. Copies share the wait. UI thread only.

#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>

namespace movra::core {

class VideoWait
{
public:
    VideoWait() : state_(std::make_shared<platform::detail::SharedResult<void>>()) {}

    void complete()
    {
        if (state_->finished)
            return;
        state_->value.emplace(true);
        settle();
    }
    void fail(std::exception_ptr error)
    {
        if (state_->finished)
            return;
        state_->error = std::move(error);
        settle();
    }
    QCoro::Task<void> wait() const
    {
        auto state = state_;
        co_await platform::detail::SharedResultAwaiter<void>(*state);
        state->get();
    }

private:
    void settle()
    {
        // Keep the state while waiters resume: one of them may drop us.
        auto keep = state_;
        keep->finish();
    }

    std::shared_ptr<platform::detail::SharedResult<void>> state_;
};

} // namespace movra::core
