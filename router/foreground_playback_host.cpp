/*
 * Ties a scope's activity to the application's resumed state: the signal only triggers update(),
 * and ownActive reads the current value afresh.
 */
#include "router/foreground_playback_host.h"

#include "platform/router/app_lifecycle.h"

namespace movra::router {

ForegroundPlaybackHost::ForegroundPlaybackHost(QQuickItem *parent) : PlaybackScopeItem(parent)
{
    connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::resumedChanged, this,
            &ForegroundPlaybackHost::update);
}

bool ForegroundPlaybackHost::ownActive() const
{
    return platform::AppLifecycle::instance().isResumed();
}

} // namespace movra::router
