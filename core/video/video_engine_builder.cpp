/*
 * Builds video engines over a controller factory that can be replaced at run time. The factory is
 * copied into each engine as it is built, so installing another one affects later engines only.
 */
#include "core/video/video_engine_builder.h"

#include "core/video/mpv_video_controller.h"
#include "core/video/video_player_video_engine.h"

namespace movra::core {

namespace {

VideoControllerFactory &installedVideoControllerFactory()
{
    // Built on first use, so it is ready whatever order other statics are initialised in.
    static VideoControllerFactory factory;
    return factory;
}

} // namespace

void setVideoControllerFactory(VideoControllerFactory factory)
{
    installedVideoControllerFactory() = std::move(factory);
}

VideoControllerFactory videoControllerFactory()
{
    if (installedVideoControllerFactory())
        return installedVideoControllerFactory();
    return [](const QString &address) -> VideoController * { return new MpvVideoController(address); };
}

std::unique_ptr<VideoEngine> defaultVideoEngineBuilder(const QString &videoUrl, bool autoPlay)
{
    return std::make_unique<VideoPlayerVideoEngine>(videoUrl, autoPlay, videoControllerFactory());
}

} // namespace movra::core
