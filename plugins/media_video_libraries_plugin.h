#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// The media libraries behind video playback.
// Registered now; its channel answers "not implemented" until the
// subsystem behind it is built.
class MediaVideoLibrariesPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "media_video_libraries";
    static constexpr const char *kChannel = "movra/media_video_libraries";

    explicit MediaVideoLibrariesPlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);
};

} // namespace movra::plugins
