#pragma once

#include <string>
#include <vector>

namespace movra::platform {
class PluginRegistry;
}

namespace movra::runner {

// Registers the twelve native plug-ins, each under its own name, in this
// order: background audio service, desktop web-view window, file selector,
// in-app web view, secure storage, audio playback, media video libraries,
// video output, permission handler, audio recorder, share, URL launcher.
void registerNativePlugins(platform::PluginRegistry &registry);

} // namespace movra::runner
