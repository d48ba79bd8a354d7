#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Microphone recording.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class AudioRecorderPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "audio_recorder";
    static constexpr const char *kChannel = "movra/audio_recorder";

    explicit AudioRecorderPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
