#pragma once

#include "core/video/video_controller.h"

#include <memory>

namespace movra::core {

class VideoEngine;

// A new engine for `videoUrl`, over the installed controllers.
std::unique_ptr<VideoEngine> defaultVideoEngineBuilder(const QString &videoUrl, bool autoPlay = true);

// The controllers engines are built over: libmpv's unless a test installed
// others; an empty factory restores libmpv's.
void setVideoControllerFactory(VideoControllerFactory factory);
VideoControllerFactory videoControllerFactory();

} // namespace movra::core
