/*
 * Ties the plug-in to its channel and hands ownership to the registrar; the base class answers its
 * calls.
 */
#include "plugins/audio_playback_plugin.h"

namespace movra::plugins {

AudioPlaybackPlugin::AudioPlaybackPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void AudioPlaybackPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<AudioPlaybackPlugin>(registrar.messenger()));
}

} // namespace movra::plugins
