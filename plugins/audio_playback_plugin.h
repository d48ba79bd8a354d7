#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Audio playback.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class AudioPlaybackPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "audio_playback";
    static constexpr const char *kChannel = "movra/audio_playback";

    explicit AudioPlaybackPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
