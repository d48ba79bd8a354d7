/*
 * Runs one controller at a time and turns its changes into published snapshots. The constructor
 * and setDataSource attach a controller, and initializeController then opens it and applies the
 * stored speed, seek and wish to play. Commands that come before it is ready only update those
 * stored values. The engine or the controller may go away during a wait, so the opening steps hold
 * QPointers and check them afterwards.
 */
#include "core/video/video_player_video_engine.h"

#include "core/logger/app_log.h"

#include <algorithm>

namespace movra::core {

VideoPlaybackState videoPlaybackStateOf(const VideoControllerValue &value)
{
    VideoPlaybackState state;
    state.isInitialized = value.isInitialized;
    state.isPlaying = value.isPlaying;
    state.isBuffering = value.isBuffering;
    state.hasError = value.errorDescription.has_value();
    state.isCompleted = value.isCompleted;
    state.position = value.position;
    state.duration = value.duration;
    // The ranges may come in any order and gaps are ignored: ends of 4000 and 9000 give 9000.
    for (const platform::Millis end : value.bufferedEnds)
        state.buffered = std::max(state.buffered, end);
    return state;
}

void VideoEngine::requestPlay()
{
    play();
}

void VideoEngine::requestPause()
{
    pause();
}

void VideoEngine::requestSeek(qint64 positionMs)
{
    seekTo(platform::Millis(positionMs));
}

void VideoEngine::requestPlaybackSpeed(double factor)
{
    setPlaybackSpeed(factor);
}

VideoPlayerVideoEngine::VideoPlayerVideoEngine(const QString &address, bool autoPlay, VideoControllerFactory factory)
    : factory_(std::move(factory)), autoPlay_(autoPlay), wantsToPlay_(autoPlay)
{
    // Attached before opening starts, so that changes reported during the opening reach
    // updateState.
    attach(factory_(address));
    initializeController(controller_);
}

VideoPlayerVideoEngine::~VideoPlayerVideoEngine()
{
    // An engine dropped without dispose still lets its player go.
    if (!disposed_ && controller_) {
        // Disconnected first, so no change reported during the shutdown reaches a dying engine.
        // disposeController is static and uses nothing of the engine, so it may finish after the
        // engine is gone.
        disconnect(controller_, nullptr, this, nullptr);
        disposeController(controller_);
    }
}

void VideoPlayerVideoEngine::attach(VideoController *controller)
{
    controller_ = controller;
    connect(controller, &VideoController::changed, this, [this, controller] {
        if (controller == controller_)
            updateState();
    });
}

bool VideoPlayerVideoEngine::isCurrent(const QPointer<VideoController> &controller) const
{
    // The pointer itself is tested too: a deleted controller and a cleared controller_ are both
    // null and would compare equal.
    return !disposed_ && controller && controller == controller_;
}

bool VideoPlayerVideoEngine::isReady() const
{
    return !disposed_ && controller_ && controller_->value().isInitialized;
}

VideoController *VideoPlayerVideoEngine::frameSource() const
{
    return disposed_ ? nullptr : controller_.data();
}

void VideoPlayerVideoEngine::updateState()
{
    if (disposed_ || !controller_)
        return;
    const VideoPlaybackState next = videoPlaybackStateOf(controller_->value());
    if (next == state_)
        return;
    state_ = next;
    emit playbackStateChanged();
}

QCoro::Task<void> VideoPlayerVideoEngine::initializeController(QPointer<VideoController> controller)
{
    QPointer<VideoPlayerVideoEngine> self(this);
    // Copied now, because the controller may be gone by the time a failure is logged.
    const QString address = controller ? controller->address() : QString();
    try {
        co_await controller->initialize();
        // self is tested first, since isCurrent runs on the engine it points to.
        if (!self || !self->isCurrent(controller))
            co_return;
        co_await controller->setPlaybackSpeed(self->speed_);
        if (!self || !self->isCurrent(controller))
            co_return;
        // Taken and cleared in one step, so a stored seek is applied once.
        const std::optional<platform::Millis> seek = std::exchange(self->pendingSeek_, std::nullopt);
        if (seek) {
            co_await controller->seekTo(*seek);
            if (!self)
                co_return;
        }
        // The wish is read after the waits, so a pause that came while the video was opening keeps
        // it from starting.
        if (self->isCurrent(controller) && self->wantsToPlay_)
            co_await controller->play();
    } catch (const std::exception &error) {
        // The failure ends here, so awaiting setDataSource does not throw it; views learn of an
        // error through hasError.
        AppLog::debug(QStringLiteral("视频加载失败(%1): %2").arg(address, QString::fromUtf8(error.what())));
    }
}

QCoro::Task<void> VideoPlayerVideoEngine::disposeController(QPointer<VideoController> controller)
{
    if (controller)
        co_await controller->dispose();
}

QCoro::Task<void> VideoPlayerVideoEngine::setDataSource(QString address)
{
    if (disposed_)
        co_return;
    QPointer<VideoPlayerVideoEngine> self(this);
    // A new source goes back to the constructor's autoplay choice and forgets a waiting seek,
    // while speed_ is kept and applied again.
    wantsToPlay_ = autoPlay_;
    pendingSeek_.reset();
    QPointer<VideoController> old = controller_;
    if (old)
        disconnect(old, nullptr, this, nullptr);
    // The new controller is in place before the signal below, so views that then ask for
    // frameSource move to it before the old one is disposed.
    attach(factory_(address));
    QPointer<VideoController> next = controller_;
    state_ = videoPlaybackStateOf(next->value());
    // Sent even when the snapshot is equal to the last one, because the frame source has changed.
    emit playbackStateChanged();
    co_await disposeController(old);
    // Another setDataSource may have run during the disposal; that call opens its own controller.
    if (!self || !self->isCurrent(next))
        co_return;
    co_await self->initializeController(next);
}

QCoro::Task<void> VideoPlayerVideoEngine::play()
{
    wantsToPlay_ = true;
    if (isReady())
        co_await controller_->play();
}

QCoro::Task<void> VideoPlayerVideoEngine::pause()
{
    wantsToPlay_ = false;
    if (isReady())
        co_await controller_->pause();
}

QCoro::Task<void> VideoPlayerVideoEngine::seekTo(platform::Millis position)
{
    if (disposed_)
        co_return;
    // Before the controller is ready only the latest position is kept: seeks to 1000 and then 5000
    // apply 5000.
    if (isReady())
        co_await controller_->seekTo(position);
    else
        pendingSeek_ = position;
}

QCoro::Task<void> VideoPlayerVideoEngine::setPlaybackSpeed(double factor)
{
    speed_ = factor;
    if (!isReady())
        co_return;
    QPointer<VideoPlayerVideoEngine> self(this);
    QPointer<VideoController> controller = controller_;
    co_await controller->setPlaybackSpeed(factor);
    if (self && self->isCurrent(controller) && (self->autoPlay_ || self->wantsToPlay_))
        co_await controller->play();
}

QCoro::Task<void> VideoPlayerVideoEngine::dispose()
{
    if (disposed_)
        co_return;
    // Set before the wait: frameSource now answers null, and an opening still under way stops at
    // its next check.
    disposed_ = true;
    QPointer<VideoController> controller = controller_;
    if (controller)
        disconnect(controller, nullptr, this, nullptr);
    co_await disposeController(controller);
}

} // namespace movra::core

#include "moc_video_player_video_engine.cpp"
