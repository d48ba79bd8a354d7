/*
 * Passes the channel name to the base class, whose default handler serves it, and moves the new
 * plug-in into the registrar.
 */
#include "plugins/background_audio_service_plugin.h"

namespace movra::plugins {

BackgroundAudioServicePlugin::BackgroundAudioServicePlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void BackgroundAudioServicePlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<BackgroundAudioServicePlugin>(registrar.messenger()));
}

} // namespace movra::plugins
