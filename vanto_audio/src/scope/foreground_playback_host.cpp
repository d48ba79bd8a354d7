/*
 * Ties the scope's active flag to the application being resumed. Making the scope finds the
 * runtime and subscribes to its changes, and each change makes sync() evaluate the conditions
 * again.
 */
#include "vanto_audio/src/scope/foreground_playback_host.h"

#include "vanto_audio/src/scope/app_audio_runtime.h"

namespace movra::vanto_audio {

ForegroundPlaybackHost::ForegroundPlaybackHost(QQuickItem *parent) : AudioScopeHost(parent) {}

ForegroundPlaybackHost::~ForegroundPlaybackHost()
{
    disconnect(resumedConnection_);
}

void ForegroundPlaybackHost::scopeMade()
{
    auto runtime = std::dynamic_pointer_cast<AppAudioRuntime>(AudioScopeHost::maybeRuntime(parentItem()));
    runtime_ = runtime;
    if (!runtime)
        return;
    resumedConnection_ = connect(runtime.get(), &AppAudioRuntime::appResumedChanged, this, [this] { sync(); });
    // The scope was made before runtime_ was set, so the resumed state has not counted yet.
    sync();
}

bool ForegroundPlaybackHost::ownConditions() const
{
    const auto runtime = runtime_.lock();
    return AudioScopeHost::ownConditions() && (!runtime || runtime->appResumed());
}

} // namespace movra::vanto_audio

#include "moc_foreground_playback_host.cpp"
