#include "core/video/video_backend.h"

#include <QCoreApplication>

#include <clocale>

namespace movra::core {

namespace {

bool videoBackendReady = false;

} // namespace

void VideoBackend::initialize()
{
    if (videoBackendReady)
        return;
    videoBackendReady = true;
    // libmpv refuses to start under a number format other than "C", which
    // the application object takes from the environment.
    std::setlocale(LC_NUMERIC, "C");
}

bool VideoBackend::isInitialized()
{
    return videoBackendReady;
}

} // namespace movra::core
