/*
 * Ties a channel name to a messenger and adds coroutines on both sides of a call. An outgoing call
 * can be awaited: the awaiter sends it while suspending and is resumed by the response callback.
 * An incoming call can be served by a task, whose result or exception is turned into the reply.
 * The channel's own address serves as the owner of the handler it installs.
 */
#include "platform/channels/method_channel.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace movra::platform {

namespace {

// Shared between the awaiting coroutine and the response callback, which may
// come before, during or after the suspension. A suspended coroutine is
// never destroyed (a QCoro task that goes away detaches it), so the waiter
// stays valid until the answer comes.
struct PendingResponse
{
    std::optional<MethodResponse> response;
    std::coroutine_handle<> waiter;
};

class ResponseAwaiter
{
public:
    ResponseAwaiter(Messenger &messenger, std::string channel, MethodCall call)
        : messenger_(&messenger), channel_(std::move(channel)), call_(std::move(call)),
          pending_(std::make_shared<PendingResponse>())
    {
    }

    // Never ready up front, because the call is sent only in await_suspend.
    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        // The callback holds the state weakly, so an answer that comes after the awaiter is gone
        // is ignored.
        std::weak_ptr<PendingResponse> weak = pending_;
        messenger_->send(channel_, std::move(call_), [weak](MethodResponse response) {
            auto pending = weak.lock();
            if (!pending)
                return;
            pending->response = std::move(response);
            if (auto waiter = std::exchange(pending->waiter, {}))
                waiter.resume();
        });
        if (pending_->response)
            return false; // answered at once: carry on without suspending
        // Stored only after send() has returned: an answer given during send() finds no waiter, so
        // it cannot resume the coroutine in the middle of this function.
        pending_->waiter = handle;
        return true;
    }

    MethodResponse await_resume() { return std::move(*pending_->response); }

private:
    Messenger *messenger_;
    std::string channel_;
    MethodCall call_;
    std::shared_ptr<PendingResponse> pending_;
};

// The parameters are taken by value so that they live in the coroutine frame; the handler may be
// replaced on the messenger while its task is still suspended.
QCoro::Task<void> answerWithTask(MethodChannel::TaskHandler handler, MethodCall call, MethodReply reply)
{
    try {
        reply.send(co_await handler(std::move(call)));
    } catch (const std::exception &e) {
        if (!reply.isAnswered())
            reply.error("handler-failed", e.what());
    } catch (...) {
        if (!reply.isAnswered())
            reply.error("handler-failed", "unknown exception");
    }
}

} // namespace

MethodChannel::MethodChannel(Messenger &messenger, std::string name)
    : messenger_(messenger), name_(std::move(name))
{
}

MethodChannel::~MethodChannel()
{
    // Passing this as owner leaves alone a handler that another channel has since installed under
    // the same name.
    if (installed_)
        messenger_.removeHandler(name_, this);
}

void MethodChannel::setMethodCallHandler(MethodHandler handler)
{
    if (!handler) {
        if (installed_)
            messenger_.removeHandler(name_, this);
        installed_ = false;
        return;
    }
    messenger_.setHandler(name_, std::move(handler), this);
    installed_ = true;
}

void MethodChannel::setTaskHandler(TaskHandler handler)
{
    if (!handler) {
        // Wrapping an empty handler in the lambda below would give a non-empty one, so removal has
        // to be passed on explicitly.
        setMethodCallHandler(nullptr);
        return;
    }
    setMethodCallHandler([handler = std::move(handler)](const MethodCall &call, MethodReply reply) {
        // Runs on by itself; the reply keeps the caller's callback alive.
        answerWithTask(handler, call, std::move(reply));
    });
}

void MethodChannel::invoke(std::string method, Json arguments, MethodReply::Callback onResponse) const
{
    messenger_.send(name_, MethodCall{std::move(method), std::move(arguments)}, std::move(onResponse));
}

QCoro::Task<MethodResponse> MethodChannel::invoke(std::string method, Json arguments) const
{
    // A failed call comes back as an error response, not as an exception, so callers check its
    // kind.
    ResponseAwaiter awaiter(messenger_, name_, MethodCall{std::move(method), std::move(arguments)});
    MethodResponse response = co_await awaiter;
    co_return response;
}

} // namespace movra::platform
