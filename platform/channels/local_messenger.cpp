/*
 * Keeps one handler per channel in a map and runs it directly inside send(). The reply object made
 * there carries the answer back, whether the handler gives it at once or keeps a copy for later.
 * If no copy is kept and no answer given, the caller gets the reply's own "no-reply" error as
 * send() ends.
 */
#include "platform/channels/local_messenger.h"

#include <exception>

namespace movra::platform {

void LocalMessenger::setHandler(const std::string &channel, MethodHandler handler, const void *owner)
{
    if (!handler) {
        // Clears the channel whoever installed the handler; only removeHandler compares owners.
        handlers_.erase(channel);
        return;
    }
    handlers_[channel] = Entry{std::make_shared<MethodHandler>(std::move(handler)), owner};
}

void LocalMessenger::removeHandler(const std::string &channel, const void *owner)
{
    auto it = handlers_.find(channel);
    if (it != handlers_.end() && it->second.owner == owner)
        handlers_.erase(it);
}

bool LocalMessenger::hasHandler(const std::string &channel) const
{
    return handlers_.count(channel) != 0;
}

void LocalMessenger::send(const std::string &channel, MethodCall call, MethodReply::Callback onResponse)
{
    MethodReply reply(std::move(onResponse));
    auto it = handlers_.find(channel);
    if (it == handlers_.end()) {
        reply.notImplemented();
        return;
    }
    std::shared_ptr<MethodHandler> handler = it->second.handler;
    try {
        (*handler)(call, reply);
    } catch (const std::exception &e) {
        // The exception may come after an answer, and a second one would only be dropped with a
        // warning.
        if (!reply.isAnswered())
            reply.error("handler-failed", e.what());
    } catch (...) {
        if (!reply.isAnswered())
            reply.error("handler-failed", "unknown exception");
    }
}

} // namespace movra::platform
