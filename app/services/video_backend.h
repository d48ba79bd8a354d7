#pragma once

// Stand-in until the video player lands: the one-time set-up of the video
// playback backend, which start-up runs in its fixed place.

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
