/*
 * Keeps the state behind a video control bar: its visibility, the seek under way and the values it
 * displays. Engine signals lead to onPlayback(), which takes a new snapshot for the getters to
 * read. A seek runs through startSeek(), moveSeek() and finishSeek(), and until it ends the drag
 * value stands in for the playback position. Calls to barPressed() and barReleased() must pair up,
 * since their count holds off the hide timer.
 */
#include "shared/widgets/video/video_controls_model.h"

#include "core/video/video_engine.h"
#include "shared/utils/exercise_duration.h"

#include <algorithm>
#include <cmath>

namespace movra::shared {

VideoControlsModel::VideoControlsModel(QObject *parent) : QObject(parent)
{
    scheduleHide();
}

VideoControlsModel::~VideoControlsModel()
{
    // A pending hide timer is left to fire; it finds the model gone.
    *alive_ = false;
}

void VideoControlsModel::setEngine(core::VideoEngine *engine)
{
    if (engine == engine_)
        return;
    if (engine_)
        disconnect(engine_, nullptr, this, nullptr);
    engine_ = engine;
    if (engine_)
        connect(engine_, &core::VideoEngine::playbackStateChanged, this, &VideoControlsModel::onPlayback);
    emit engineChanged();
    // Called directly to take the new engine's state at once; without an engine it falls back to a
    // default state.
    onPlayback();
}

bool VideoControlsModel::interactive() const
{
    return playback_.isInitialized && !playback_.hasError && !seeking_;
}

qint64 VideoControlsModel::lengthMs() const
{
    return playback_.duration.count();
}

double VideoControlsModel::sliderMaximum() const
{
    return lengthMs() > 0 ? double(lengthMs()) : 1.0;
}

double VideoControlsModel::sliderValue() const
{
    const double value = dragValue_ ? *dragValue_ : double(playback_.position.count());
    return std::clamp(value, 0.0, double(std::max<qint64>(lengthMs(), 0)));
}

double VideoControlsModel::bufferedValue() const
{
    return std::clamp(double(playback_.buffered.count()), 0.0, sliderMaximum());
}

QString VideoControlsModel::positionText() const
{
    // Built on the slider value, so the text follows a drag; 1500 ms rounds to 2 seconds.
    return formatExerciseDuration(qint64(std::llround(sliderValue() / 1000.0)));
}

QString VideoControlsModel::lengthText() const
{
    return formatExerciseDuration(lengthMs() / 1000);
}

void VideoControlsModel::onPlayback()
{
    const core::VideoPlaybackState previous = playback_;
    playback_ = engine_ ? engine_->playbackState() : core::VideoPlaybackState{};
    // Raising the generation makes a finishSeek() that is still waiting leave the new video's
    // state alone.
    if (previous.isInitialized && !playback_.isInitialized) {
        // A new video: a running seek is left behind.
        ++seekGeneration_;
        dragValue_.reset();
        seeking_ = false;
    }
    if (!playback_.isPlaying || playback_.isBuffering || playback_.hasError) {
        shown_ = true;
        cancelHide();
    } else if (!previous.isPlaying || previous.isBuffering) {
        // Only the step into smooth playback starts the timer. Restarting it at every snapshot
        // would keep pushing the hiding back.
        scheduleHide();
    }
    emit changed();
}

void VideoControlsModel::cancelHide()
{
    if (hideTimer_ != 0)
        platform::Clock::instance().stopTimer(hideTimer_);
    hideTimer_ = 0;
}

void VideoControlsModel::scheduleHide()
{
    // The old timer goes first, so at most one is pending and a refusal below leaves none.
    cancelHide();
    if (!shown_ || !playback_.isInitialized || !playback_.isPlaying || playback_.isBuffering || playback_.hasError
        || dragValue_ || seeking_ || pointersOnBar_ > 0)
        return;
    std::weak_ptr<bool> alive = alive_;
    hideTimer_ = platform::Clock::instance().startTimer(kHideDelay, [this, alive] {
        if (alive.expired() || !*alive.lock())
            return;
        hideTimer_ = 0;
        shown_ = false;
        emit changed();
    });
}

void VideoControlsModel::toggleVisibility()
{
    shown_ = !shown_;
    scheduleHide();
    emit changed();
}

void VideoControlsModel::togglePlay()
{
    if (!engine_ || !interactive())
        return;
    if (playback_.isPlaying)
        engine_->requestPause();
    else
        engine_->requestPlay();
}

void VideoControlsModel::barPressed()
{
    ++pointersOnBar_;
    cancelHide();
}

void VideoControlsModel::barReleased()
{
    --pointersOnBar_;
    scheduleHide();
}

void VideoControlsModel::startSeek(double value)
{
    cancelHide();
    // Read before the pause request, after which the snapshot may no longer say playing.
    wasPlayingBeforeSeek_ = playback_.isPlaying;
    dragValue_ = value;
    emit changed();
    if (engine_)
        engine_->requestPause();
}

void VideoControlsModel::moveSeek(double value)
{
    dragValue_ = value;
    emit changed();
}

void VideoControlsModel::requestFinishSeek(double value)
{
    finishSeek(value);
}

QCoro::Task<void> VideoControlsModel::finishSeek(double value)
{
    QPointer<VideoControlsModel> self(this);
    // Each seek takes a new number. If seek 2 starts while seek 1 waits, seek 1 finds 2 instead of
    // 1 and leaves the state to the later one.
    const int generation = ++seekGeneration_;
    seeking_ = true;
    emit changed();
    std::exception_ptr failure;
    try {
        QPointer<core::VideoEngine> engine = engine_;
        if (engine)
            co_await engine->seekTo(platform::Millis(std::llround(value)));
        // The model can be destroyed during the wait, so members are reached through the guarded
        // pointer from here on.
        if (!self || self->seekGeneration_ != generation)
            co_return;
        if (self->wasPlayingBeforeSeek_ && engine)
            co_await engine->play();
    } catch (...) {
        // Held until the state is reset, so that a failed seek does not leave the bar in its
        // seeking state.
        failure = std::current_exception();
    }
    if (self && self->seekGeneration_ == generation) {
        self->dragValue_.reset();
        self->seeking_ = false;
        // Comes after both resets, because scheduleHide() starts no timer during a drag or a seek.
        self->scheduleHide();
        emit self->changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace movra::shared

#include "moc_video_controls_model.cpp"
