/*
 * Forwards both calls to the class of the same name in core and keeps no state itself.
 */
#include "app/services/video_backend.h"

#include "core/video/video_backend.h"

namespace movra::app {

void VideoBackend::initialize()
{
    core::VideoBackend::initialize();
}

bool VideoBackend::isInitialized()
{
    return core::VideoBackend::isInitialized();
}

} // namespace movra::app
