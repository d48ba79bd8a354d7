#pragma once

// The one-time set-up of video playback, which start-up runs before any
// page is built. libmpv itself is loaded with the first player.

namespace movra::core {

class VideoBackend
{
public:
    VideoBackend() = delete;

    // After the application object exists (it resets the number format
    // that libmpv needs to be "C"); later calls do nothing.
    static void initialize();
    static bool isInitialized();
};

} // namespace movra::core
