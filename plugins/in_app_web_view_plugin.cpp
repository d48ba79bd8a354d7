/*
 * Connects the plug-in to its channel by way of the base class, which handles the calls, and
 * registers it.
 */
#include "plugins/in_app_web_view_plugin.h"

namespace movra::plugins {

InAppWebViewPlugin::InAppWebViewPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void InAppWebViewPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<InAppWebViewPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
