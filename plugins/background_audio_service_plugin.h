#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Background audio service: media controls and playback while the window is in the background.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class BackgroundAudioServicePlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "background_audio_service";
    static constexpr const char *kChannel = "movra/background_audio_service";

    explicit BackgroundAudioServicePlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
