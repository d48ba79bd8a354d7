/*
 * Opens the plug-in's channel through the base class, which also answers the calls, and gives the
 * registrar ownership.
 */
#include "plugins/audio_recorder_plugin.h"

namespace movra::plugins {

AudioRecorderPlugin::AudioRecorderPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void AudioRecorderPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<AudioRecorderPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
