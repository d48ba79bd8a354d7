#pragma once

#include "plugins/channel_plugin.h"

#include <QUrl>

namespace movra::plugins {

// Opens addresses in the system's browser or mail program
// (QDesktopServices).
//   "canLaunch" {url} → boolean
//   "launch" {url} → boolean: whether it was handed to the system
// Only http, https and mailto addresses are opened: the addresses may come
// from the server, and a file: or custom-scheme address could start a local
// program.
class UrlLauncherPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "url_launcher";
    static constexpr const char *kChannel = "movra/url_launcher";

    explicit UrlLauncherPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
    static bool isLaunchable(const QUrl &url);

protected:
    void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply) override;
};

} // namespace movra::plugins
