#pragma once

// The video engine over a platform controller. Commands may come at any
// moment: a seek, a speed and the wish to play that arrive before the
// video is ready are stored and applied in that order once it is; every
// step after a wait checks that its controller is still the current one.

#include "core/video/video_controller.h"
#include "core/video/video_engine.h"

#include <optional>

namespace movra::core {

class VideoPlayerVideoEngine final : public VideoEngine
{
    Q_OBJECT

public:
    VideoPlayerVideoEngine(const QString &address, bool autoPlay, VideoControllerFactory factory);
    ~VideoPlayerVideoEngine() override;

    VideoPlaybackState playbackState() const override { return state_; }
    QCoro::Task<void> setDataSource(QString address) override;
    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> seekTo(platform::Millis position) override;
    QCoro::Task<void> setPlaybackSpeed(double factor) override;
    QCoro::Task<void> dispose() override;
    VideoController *frameSource() const override;

    double playbackSpeed() const { return speed_; }
    bool isDisposed() const { return disposed_; }

private:
    void attach(VideoController *controller);
    bool isCurrent(const QPointer<VideoController> &controller) const;
    bool isReady() const;
    void updateState();
    QCoro::Task<void> initializeController(QPointer<VideoController> controller);
    static QCoro::Task<void> disposeController(QPointer<VideoController> controller);

    VideoControllerFactory factory_;
    QPointer<VideoController> controller_;
    VideoPlaybackState state_;
    bool disposed_ = false;
    double speed_ = 1.0;
    const bool autoPlay_;
    bool wantsToPlay_;
    std::optional<platform::Millis> pendingSeek_;
};

// The state a controller's value shows.
VideoPlaybackState videoPlaybackStateOf(const VideoControllerValue &value);

} // namespace movra::core
