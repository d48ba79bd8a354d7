/*
 * Routes a byte message to the one handler of its channel and brings the answer back through a
 * callback or a coroutine. The callback form does the work, and the coroutine form wraps it with
 * an awaiter whose state the reply callback shares. A missing handler, a throwing one and one that
 * drops its reply all look the same to the sender: no message.
 */
#include "platform/channels/byte_messenger.h"

#include <coroutine>

namespace movra::platform {

struct ByteReply::State
{
    Callback deliver;
    bool answered = false;

    ~State()
    {
        // Runs when the last copy of the reply goes away, so a waiting sender is still answered.
        if (!answered && deliver)
            deliver(std::nullopt);
    }
};

ByteReply::ByteReply(Callback deliver) : state_(std::make_shared<State>())
{
    state_->deliver = std::move(deliver);
}

void ByteReply::send(ByteMessage message) const
{
    if (state_->answered)
        return;
    // Set before delivering, so a callback that reaches this reply again cannot deliver twice.
    state_->answered = true;
    if (state_->deliver)
        state_->deliver(std::move(message));
}

ByteMessenger &ByteMessenger::instance()
{
    static ByteMessenger messenger;
    return messenger;
}

void ByteMessenger::setHandler(const std::string &channel, Handler handler)
{
    if (handler)
        handlers_[channel] = std::make_shared<Handler>(std::move(handler));
    else
        handlers_.erase(channel);
}

bool ByteMessenger::hasHandler(const std::string &channel) const
{
    return handlers_.count(channel) > 0;
}

void ByteMessenger::send(const std::string &channel, ByteMessage message, ByteReply::Callback onReply)
{
    const auto found = handlers_.find(channel);
    if (found == handlers_.end()) {
        onReply(std::nullopt);
        return;
    }
    // Kept alive while it runs, in case it replaces itself.
    std::shared_ptr<Handler> handler = found->second;
    ByteReply reply(std::move(onReply));
    try {
        (*handler)(message, reply);
    } catch (...) {
        // Has no effect if the handler answered before it threw.
        reply.send(std::nullopt);
    }
}

namespace {
struct ByteReplyWait
{
    struct Shared
    {
        // Two layers of optional: the outer one says that an answer came, the inner one whether it
        // holds a message.
        std::optional<ByteMessage> result;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    bool await_ready() const noexcept { return shared->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { shared->waiter = handle; }
    ByteMessage await_resume() { return std::move(*shared->result); }
};
} // namespace

QCoro::Task<ByteMessage> ByteMessenger::send(const std::string &channel, ByteMessage message)
{
    ByteReplyWait wait;
    // A reply given inside this call finds no waiter and just stores the result; await_ready then
    // sees it and the coroutine does not suspend. A later reply resumes the stored waiter.
    send(channel, std::move(message), [shared = wait.shared](ByteMessage reply) {
        shared->result = std::move(reply);
        if (auto waiter = std::exchange(shared->waiter, {}))
            waiter.resume();
    });
    co_return co_await wait;
}

} // namespace movra::platform
