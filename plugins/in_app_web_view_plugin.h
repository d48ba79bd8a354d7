#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Web pages inside the application's window.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class InAppWebViewPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "in_app_web_view";
    static constexpr const char *kChannel = "movra/in_app_web_view";

    explicit InAppWebViewPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
