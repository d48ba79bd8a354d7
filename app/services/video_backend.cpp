#include "app/services/video_backend.h"

namespace movra::app {

namespace {

bool initialized = false;

} // namespace

void VideoBackend::initialize()
{
    initialized = true;
}

bool VideoBackend::isInitialized()
{
    return initialized;
}

} // namespace movra::app
