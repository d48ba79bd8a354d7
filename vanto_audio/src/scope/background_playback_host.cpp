/*
 * Registers this host's scope with the application runtime once the scope is made, and unregisters
 * it on destruction. The runtime is held weakly, so a host that outlives it skips that step.
 */
#include "vanto_audio/src/scope/background_playback_host.h"

#include "vanto_audio/src/scope/app_audio_runtime.h"

namespace movra::vanto_audio {

BackgroundPlaybackHost::BackgroundPlaybackHost(QQuickItem *parent) : AudioScopeHost(parent) {}

BackgroundPlaybackHost::~BackgroundPlaybackHost()
{
    if (auto runtime = runtime_.lock(); runtime && registered_)
        runtime->unregisterBackgroundScope(registered_);
}

void BackgroundPlaybackHost::scopeMade()
{
    // Starts at the parent, so a runtime set on this host itself is not considered.
    auto runtime = std::dynamic_pointer_cast<AppAudioRuntime>(AudioScopeHost::maybeRuntime(parentItem()));
    if (!runtime)
        return;
    runtime_ = runtime;
    registered_ = scope();
    runtime->registerBackgroundScope(registered_);
}

} // namespace movra::vanto_audio

#include "moc_background_playback_host.cpp"
