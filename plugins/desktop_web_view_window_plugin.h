#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Web pages in a separate desktop window.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class DesktopWebViewWindowPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "desktop_web_view_window";
    static constexpr const char *kChannel = "movra/desktop_web_view_window";

    explicit DesktopWebViewWindowPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
