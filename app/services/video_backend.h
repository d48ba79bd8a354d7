#pragma once

// The one-time set-up of video playback, which start-up runs in its fixed
// place: the video engine's own set-up (core/video).

namespace movra::app {

class VideoBackend
{
public:
    VideoBackend() = delete;

    // Synchronous; later calls do nothing.
    static void initialize();
    static bool isInitialized();
};

} // namespace movra::app
