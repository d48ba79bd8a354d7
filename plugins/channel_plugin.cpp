/*
 * Routes each call on a plug-in's channel to the virtual handleMethodCall, so a derived class only
 * overrides that method.
 */
#include "plugins/channel_plugin.h"

namespace movra::plugins {

ChannelPlugin::ChannelPlugin(platform::Messenger &messenger, std::string channel)
    : channel_(messenger, std::move(channel))
{
    channel_.setMethodCallHandler(
        [this](const platform::MethodCall &call, platform::MethodReply reply) { handleMethodCall(call, std::move(reply)); });
}

ChannelPlugin::~ChannelPlugin() = default;

void ChannelPlugin::handleMethodCall(const platform::MethodCall &, platform::MethodReply reply)
{
    reply.notImplemented();
}

bool ChannelPlugin::requireString(const platform::MethodCall &call, const char *key, std::string &out,
                                  const platform::MethodReply &reply)
{
    const platform::Json &args = call.arguments;
    // The order matters: the key is looked up only in an object, and its type is tested only once
    // it is present. On failure `out` is left unchanged.
    if (!args.is_object() || !args.contains(key) || !args[key].is_string()) {
        reply.error("bad-args", std::string("argument \"") + key + "\" must be text");
        return false;
    }
    out = args[key].get<std::string>();
    return true;
}

} // namespace movra::plugins
