/*
 * Gives each native plug-in in its list a registrar, taken from the registry under the plug-in's
 * own name, and lets the plug-in register itself through it. The list is written out by hand, so a
 * new plug-in needs both its header and its own add line.
 */
#include "runner/native_plugins.h"

#include "plugins/audio_playback_plugin.h"
#include "plugins/audio_recorder_plugin.h"
#include "plugins/background_audio_service_plugin.h"
#include "plugins/desktop_web_view_window_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/in_app_web_view_plugin.h"
#include "plugins/media_video_libraries_plugin.h"
#include "plugins/permission_handler_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/share_plugin.h"
#include "plugins/url_launcher_plugin.h"
#include "plugins/video_output_plugin.h"

namespace movra::runner {

namespace {

// PluginType must offer a static kName that registrarFor takes and a static registerWith that
// takes its result; otherwise the call does not compile.
template<typename PluginType>
void add(platform::PluginRegistry &registry)
{
    PluginType::registerWith(registry.registrarFor(PluginType::kName));
}

} // namespace

void registerNativePlugins(platform::PluginRegistry &registry)
{
    using namespace movra::plugins;
    add<BackgroundAudioServicePlugin>(registry);
    add<DesktopWebViewWindowPlugin>(registry);
    add<FileSelectorPlugin>(registry);
    add<InAppWebViewPlugin>(registry);
    add<SecureStoragePlugin>(registry);
    add<AudioPlaybackPlugin>(registry);
    add<MediaVideoLibrariesPlugin>(registry);
    add<VideoOutputPlugin>(registry);
    add<PermissionHandlerPlugin>(registry);
    add<AudioRecorderPlugin>(registry);
    add<SharePlugin>(registry);
    add<UrlLauncherPlugin>(registry);
}

} // namespace movra::runner
