/*
 * Owns the video engine of one view from completion to disposal. Properties set before
 * componentComplete() are only stored; that call builds the engine from them, and later address
 * and speed changes are forwarded. Letting go moves the engine into a coroutine that holds it
 * until disposal ends. The request methods start the matching coroutines without waiting for them.
 */
#include "shared/widgets/video/video_player_host.h"

#include "core/video/video_engine.h"
#include "core/video/video_engine_builder.h"
#include "core/video/video_qml.h"
#include "shared/widgets/app_dialogs.h"

#include <QUrl>
#include <QVariant>

namespace {

// The video views import Movra.Core.Video.
void registerVideoViewTypes()
{
    movra::core::registerVideoQmlTypes();
}

} // namespace

// Qt runs this when the application object is created, so the types are registered before a view
// is loaded after it.
Q_COREAPP_STARTUP_FUNCTION(registerVideoViewTypes)

namespace movra::shared {

namespace {

// Keeps the engine until its disposal is done.
QCoro::Task<void> disposeVideoEngine(std::unique_ptr<core::VideoEngine> engine)
{
    // The parameter lives as long as the coroutine, so the engine is freed only after this wait.
    co_await engine->dispose();
}

} // namespace

VideoPlayerHost::VideoPlayerHost(QObject *parent) : QObject(parent)
{
}

VideoPlayerHost::~VideoPlayerHost()
{
    // Disposal can outlast the host, so the engine is moved out instead of being destroyed with
    // the member.
    if (engine_)
        disposeVideoEngine(std::move(engine_));
}

void VideoPlayerHost::componentComplete()
{
    complete_ = true;
    engine_ = core::defaultVideoEngineBuilder(videoUrl_, autoPlay_);
    emit engineChanged();
    // The builder receives only address and autoplay, so the stored speed follows separately.
    if (engine_)
        engine_->setPlaybackSpeed(speed_);
}

void VideoPlayerHost::release()
{
    if (!engine_)
        return;
    // Moved out before the signal, so bindings already read null and drop the engine before its
    // disposal starts.
    std::unique_ptr<core::VideoEngine> engine = std::move(engine_);
    emit engineChanged();
    disposeVideoEngine(std::move(engine));
}

void VideoPlayerHost::setVideoUrl(const QString &url)
{
    if (url == videoUrl_)
        return;
    videoUrl_ = url;
    emit videoUrlChanged();
    if (complete_ && engine_)
        engine_->setDataSource(url);
}

void VideoPlayerHost::setAutoPlay(bool autoPlay)
{
    if (autoPlay == autoPlay_)
        return;
    // Read when the engine is built; a later change is not forwarded.
    autoPlay_ = autoPlay;
    emit autoPlayChanged();
}

void VideoPlayerHost::setPlaybackSpeedProperty(double factor)
{
    if (factor == speed_)
        return;
    speed_ = factor;
    emit playbackSpeedChanged();
    if (complete_ && engine_)
        engine_->setPlaybackSpeed(factor);
}

QCoro::Task<void> VideoPlayerHost::setPlaybackSpeed(double factor)
{
    // Reaches the engine alone: the stored speed and its property keep their value.
    if (engine_)
        co_await engine_->setPlaybackSpeed(factor);
}

void VideoPlayerHost::requestPlaybackSpeed(double factor)
{
    setPlaybackSpeed(factor);
}

QCoro::Task<void> VideoPlayerHost::retry()
{
    // A second call during a running retry ends here without loading again.
    if (retrying_ || !engine_)
        co_return;
    QPointer<VideoPlayerHost> self(this);
    retrying_ = true;
    emit retryingChanged();
    std::exception_ptr failure;
    try {
        co_await engine_->setDataSource(videoUrl_);
    } catch (...) {
        failure = std::current_exception();
    }
    // The host may be gone after the wait. The flag is cleared after a failure too, so another
    // retry can start.
    if (self) {
        self->retrying_ = false;
        emit self->retryingChanged();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void VideoPlayerHost::requestRetry()
{
    retry();
}

void VideoPlayerHost::setFullscreen(bool on)
{
    if (on == fullscreen_)
        return;
    fullscreen_ = on;
    emit fullscreenChanged();
}

QCoro::Task<void> VideoPlayerHost::openFullscreen()
{
    if (fullscreen_ || !engine_)
        co_return;
    QPointer<VideoPlayerHost> self(this);
    // Set before the wait, so a second request returns while the page is open.
    setFullscreen(true);
    std::exception_ptr failure;
    try {
        DialogOptions options;
        options.barrierDismissible = false;
        options.barrierOpacity = 0;
        // The page fades itself out before it closes.
        const QUrl page(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/video/qml/FullscreenVideoView.qml"));
        QVariantMap properties;
        // The page gets a plain pointer to the same engine; ownership stays with the host.
        properties.insert(QStringLiteral("engine"), QVariant::fromValue(engine_.get()));
        properties.insert(QStringLiteral("host"), QVariant::fromValue(static_cast<QObject *>(this)));
        co_await AppDialogs::show(page, properties, options);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached when the dialog has closed or failed, so the flag does not stay set after an error.
    if (self)
        self->setFullscreen(false);
    if (failure)
        std::rethrow_exception(failure);
}

void VideoPlayerHost::requestFullscreen()
{
    openFullscreen();
}

} // namespace movra::shared

#include "moc_video_player_host.cpp"
