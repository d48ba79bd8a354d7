#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Permissions on the desktop: the system asks nothing of a desktop program,
// so every permission is granted and every service enabled.
//   "checkPermissionStatus" {permission} → "granted"
//   "requestPermissions" {permissions: [name, ...]} → {name: "granted", ...}
//   "checkServiceStatus" {permission} → "enabled"
//   "shouldShowRequestPermissionRationale" {permission} → false
//   "openAppSettings" → false (there is no settings page to open)
class PermissionHandlerPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "permission_handler";
    static constexpr const char *kChannel = "movra/permission_handler";

    explicit PermissionHandlerPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);

protected:
    void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply) override;
};

} // namespace movra::plugins
