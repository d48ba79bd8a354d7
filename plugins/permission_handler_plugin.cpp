/*
 * Answers permission queries with fixed values, chosen by method name; no state is kept between
 * calls. Only "requestPermissions" reads its arguments, so the other methods reply the same
 * whatever is sent with them.
 */
#include "plugins/permission_handler_plugin.h"

namespace movra::plugins {

using platform::Json;

PermissionHandlerPlugin::PermissionHandlerPlugin(platform::Messenger &messenger)
    : ChannelPlugin(messenger, kChannel)
{
}

void PermissionHandlerPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<PermissionHandlerPlugin>(registrar.messenger()));
}

void PermissionHandlerPlugin::handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply)
{
    if (call.method == "checkPermissionStatus")
        return reply.success("granted");
    if (call.method == "checkServiceStatus")
        return reply.success("enabled");
    if (call.method == "shouldShowRequestPermissionRationale" || call.method == "openAppSettings")
        return reply.success(false);
    if (call.method == "requestPermissions") {
        const Json &args = call.arguments;
        if (!args.is_object() || !args.contains("permissions") || !args["permissions"].is_array())
            return reply.error("bad-args", "argument \"permissions\" must be a list");
        Json result = Json::object();
        for (const Json &permission : args["permissions"]) {
            // One entry that is not text refuses the whole call, and the results gathered so far
            // are dropped.
            if (!permission.is_string())
                return reply.error("bad-args", "every permission must be a name");
            // Names are not checked against a list. Duplicates share one key, so ["camera",
            // "camera"] gives {"camera": "granted"}, and an empty list gives an empty object.
            result[permission.get<std::string>()] = "granted";
        }
        return reply.success(std::move(result));
    }
    reply.notImplemented();
}

} // namespace movra::plugins
