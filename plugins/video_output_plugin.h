#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Video frames drawn into the engine's view.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class VideoOutputPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "video_output";
    static constexpr const char *kChannel = "movra/video_output";

    explicit VideoOutputPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
