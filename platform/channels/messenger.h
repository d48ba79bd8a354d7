#pragma once

// Carries method calls between the runner and the application over named
// channels. One handler per channel name; the last one set wins.
// Everything runs on the UI thread.

#include "platform/channels/method_reply.h"

#include <functional>
#include <string>

namespace movra::platform {

using MethodHandler = std::function<void(const MethodCall &call, MethodReply reply)>;

class Messenger
{
public:
    virtual ~Messenger();

    // Installs `handler` for `channel` on behalf of `owner` (any address that
    // identifies the installer), replacing any previous handler.
    virtual void setHandler(const std::string &channel, MethodHandler handler, const void *owner) = 0;
    // Removes the handler of `channel` when `owner` installed it; a handler
    // that someone else installed since stays.
    virtual void removeHandler(const std::string &channel, const void *owner) = 0;
    virtual bool hasHandler(const std::string &channel) const = 0;

    // Delivers `call` to the channel's handler; `onResponse` receives the
    // answer exactly once, possibly before send() returns. Without a handler
    // the answer is "not implemented". A handler that throws answers with the
    // error "handler-failed" unless it had answered already.
    virtual void send(const std::string &channel, MethodCall call, MethodReply::Callback onResponse) = 0;
};

} // namespace movra::platform
