#pragma once

#include "plugins/channel_plugin.h"

namespace movra::plugins {

// Sharing on the desktop, where there is no share sheet.
//   "shareText" {text} → "copied": the text goes to the clipboard
//   "shareFiles" {paths: [absolute path, ...]} → "opened": the folder of the
//       first file opens in the file manager, so the pupil can pass the
//       files on; "file-not-found" when a path is not an existing file
class SharePlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "share";
    static constexpr const char *kChannel = "movra/share";

    explicit SharePlugin(platform::Messenger &messenger);

    static void registerWith(platform::PluginRegistrar &registrar);

protected:
    void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply) override;
};

} // namespace movra::plugins
