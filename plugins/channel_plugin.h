#pragma once

// Base of the native plug-ins: one method channel, answered by
// handleMethodCall. Methods a plug-in does not know are "not implemented".

#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"

namespace movra::plugins {

class ChannelPlugin : public platform::Plugin
{
public:
    ChannelPlugin(platform::Messenger &messenger, std::string channel);
    ~ChannelPlugin() override;

    const std::string &channelName() const { return channel_.name(); }

protected:
    virtual void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply);

    // Reads a text argument; answers "bad-args" and returns false when it is
    // missing or not text.
    static bool requireString(const platform::MethodCall &call, const char *key, std::string &out,
                              const platform::MethodReply &reply);

private:
    platform::MethodChannel channel_;
};

} // namespace movra::plugins
