#include "platform/async/async.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QThread>

#include <coroutine>
#include <memory>

namespace movra::platform {

namespace {

// What a sleeping coroutine shares with its timer and its cancel callback.
// Both end the wait through finish(), always on the sleeper's thread.
struct SleepState : std::enable_shared_from_this<SleepState>
{
    std::coroutine_handle<> handle;
    QThread *thread = QThread::currentThread();
    Clock *clock = nullptr;
    Clock::TimerId timer = 0;
    bool armed = false;   // the coroutine is suspended and may be resumed
    bool finished = false;
    bool cancelled = false;

    void finish(bool byCancel)
    {
        if (finished)
            return;
        finished = true;
        cancelled = byCancel;
        if (byCancel && timer != 0)
            Clock::stopTimerOn(clock, timer);
        timer = 0;
        if (armed)
            handle.resume();
    }

    // Cancel callbacks run on the cancelling thread; hop to ours.
    void cancelFromAnyThread()
    {
        if (QThread::currentThread() == thread) {
            finish(true);
            return;
        }
        auto *dispatcher = QAbstractEventDispatcher::instance(thread);
        if (!dispatcher)
            return;
        QMetaObject::invokeMethod(
            dispatcher, [self = shared_from_this()] { self->finish(true); }, Qt::QueuedConnection);
    }
};

class SleepAwaiter
{
public:
    SleepAwaiter(Millis delay, CancelToken token) : delay_(delay), token_(std::move(token)) {}
    // QCoro moves the awaiter into the frame before using it.
    SleepAwaiter(SleepAwaiter &&) = default;
    SleepAwaiter &operator=(SleepAwaiter &&) = delete;

    ~SleepAwaiter()
    {
        subscription_.reset();
        // The frame went away while waiting: nothing may resume it any more.
        if (state_ && !state_->finished) {
            state_->finished = true;
            if (state_->timer != 0)
                Clock::stopTimerOn(state_->clock, state_->timer);
        }
    }

    bool await_ready() const { return token_.isCancelled(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        state_ = std::make_shared<SleepState>();
        state_->handle = handle;
        state_->clock = &Clock::instance();
        std::weak_ptr<SleepState> weak = state_;
        state_->timer = state_->clock->startTimer(delay_, [weak] {
            if (auto state = weak.lock())
                state->finish(false);
        });
        subscription_ = token_.onCancel([weak] {
            if (auto state = weak.lock())
                state->cancelFromAnyThread();
        });
        if (state_->finished)
            return false; // cancelled while we were setting up
        state_->armed = true;
        return true;
    }

    void await_resume()
    {
        subscription_.reset();
        if (!state_ || state_->cancelled)
            throw CancelledError();
    }

private:
    Millis delay_;
    CancelToken token_;
    std::shared_ptr<SleepState> state_;
    CancelToken::Subscription subscription_;
};

} // namespace

QCoro::Task<void> sleep(Millis delay, CancelToken token)
{
    co_await SleepAwaiter(delay, std::move(token));
}

} // namespace movra::platform
