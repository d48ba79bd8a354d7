/*
 * Hands the channel name to the base class, which replies to calls, and lets the registrar own the
 * plug-in it creates.
 */
#include "plugins/media_video_libraries_plugin.h"

namespace movra::plugins {

MediaVideoLibrariesPlugin::MediaVideoLibrariesPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void MediaVideoLibrariesPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<MediaVideoLibrariesPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
