/*
 * Delivers at most one answer per call, through a state that the copies of a reply share. The
 * success, error and notImplemented forms build a response and pass it to send(), which marks the
 * state answered and hands the response to the callback. A state destroyed unanswered delivers
 * "no-reply" instead.
 */
#include "platform/channels/method_reply.h"

#include <QDebug>

namespace movra::platform {

struct MethodReply::State
{
    Callback deliver;
    bool answered = false;

    ~State()
    {
        if (!answered && deliver)
            deliver(MethodResponse::failure("no-reply", "the handler dropped the call without answering"));
    }
};

MethodReply::MethodReply(Callback deliver) : state_(std::make_shared<State>())
{
    state_->deliver = std::move(deliver);
}

void MethodReply::success(Json value) const
{
    send(MethodResponse::success(std::move(value)));
}

void MethodReply::error(std::string code, std::string message, Json details) const
{
    send(MethodResponse::failure(std::move(code), std::move(message), std::move(details)));
}

void MethodReply::notImplemented() const
{
    send(MethodResponse::notImplemented());
}

void MethodReply::send(MethodResponse response) const
{
    if (state_->answered) {
        qWarning("A method call was answered twice; the second answer is dropped");
        return;
    }
    // Set before the callback runs, so an answer made from inside it counts as a second one.
    state_->answered = true;
    // Released before delivering, so that a callback that starts another call
    // finds no half-used state.
    Callback deliver = std::move(state_->deliver);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    state_->deliver = nullptr;
    if (deliver)
        deliver(std::move(response));
}

bool MethodReply::isAnswered() const
{
    return state_->answered;
}

} // namespace movra::platform
