/*
 * Supplies the channel name to the base class, which does the answering, and builds the plug-in on
 * the registrar's messenger.
 */
#include "plugins/desktop_web_view_window_plugin.h"

namespace movra::plugins {

DesktopWebViewWindowPlugin::DesktopWebViewWindowPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void DesktopWebViewWindowPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<DesktopWebViewWindowPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
