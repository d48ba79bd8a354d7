/*
 * Registers a plug-in on its own channel and adds no call handling to what ChannelPlugin provides.
 */
#include "plugins/video_output_plugin.h"

namespace movra::plugins {

VideoOutputPlugin::VideoOutputPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void VideoOutputPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<VideoOutputPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
