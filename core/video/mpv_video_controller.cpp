/*
 * Plays one address through an MpvCore and publishes the progress as a VideoControllerValue.
 * initialize checks the address, creates the core, subscribes to its properties and waits for the
 * load; from then on the property and file handlers build new values, which setValue emits when
 * they differ. Frame items open and close render contexts from the scene graph, with renderLock_
 * guarding their count and the releasing flag, and queued calls bring these events back to the
 * controller's thread. dispose lets go of the core only after the last render context is closed.
 */
#include "core/video/mpv_video_controller.h"

#include "core/mpv/mpv_core.h"
#include "core/mpv/mpv_library.h"
#include "core/outside_address/outside_address_rule.h"
#include "core/video/mpv_frame_item.h"
#include "core/video/video_wait.h"

#include <mpv/render_gl.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QUrl>

#include <cmath>

namespace movra::core {

namespace {

// Shared by all controllers. initialize reads the list through optionsFor, so a change affects
// only cores created later.
std::vector<std::pair<QByteArray, QByteArray>> &mpvVideoExtraOptions()
{
    static std::vector<std::pair<QByteArray, QByteArray>> options;
    return options;
}

// None follows the build's own setting; true or false overrides it.
std::optional<bool> &mpvVideoLoopbackOverride()
{
    static std::optional<bool> allowed;
    return allowed;
}

bool mpvVideoAllowsLoopback()
{
    const std::optional<bool> &allowed = mpvVideoLoopbackOverride();
    return allowed ? *allowed : buildAllowsLoopbackHttp();
}

platform::Millis mpvVideoMillis(double seconds)
{
    // 1.2346 s gives 1235 ms. NaN and infinity become 0, since llround has no defined result for
    // them.
    return platform::Millis(std::isfinite(seconds) ? qint64(std::llround(seconds * 1000)) : 0);
}

// The ends of the seekable ranges of "demuxer-cache-state" (JSON text).
std::vector<platform::Millis> mpvCacheRangeEnds(const QVariant &value)
{
    std::vector<platform::Millis> ends;
    // Text that is not a JSON object, or has no "seekable-ranges", gives an empty array and so no
    // ends. A range with "end" 12.5 adds 12500 ms; one without an end adds 0.
    const QJsonArray ranges =
        QJsonDocument::fromJson(value.toString().toUtf8()).object().value(QLatin1String("seekable-ranges")).toArray();
    for (const QJsonValue &range : ranges)
        ends.push_back(mpvVideoMillis(range.toObject().value(QLatin1String("end")).toDouble()));
    return ends;
}

void *mpvVideoProcAddress(void *, const char *name)
{
    // The lookup works only on a thread where an OpenGL context is current; otherwise the name
    // resolves to null.
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

void mpvVideoFramesPending(void *controller)
{
    // Any thread: only queue the repaint. The controller outlives the
    // render context whose callback this is.
    QMetaObject::invokeMethod(static_cast<QObject *>(controller), "onFramesPending", Qt::QueuedConnection);
}

} // namespace

struct MpvVideoController::Waits
{
    std::optional<VideoWait> load;
};

MpvVideoController::MpvVideoController(const QString &address) : address_(address), waits_(std::make_unique<Waits>())
{
}

MpvVideoController::~MpvVideoController()
{
    // An item the scene has already deleted reads as null here, and deleting null does nothing.
    for (const QPointer<MpvFrameItem> &item : std::as_const(items_))
        delete item.data();
}

void MpvVideoController::setLoopbackHttpAllowed(std::optional<bool> allowed)
{
    mpvVideoLoopbackOverride() = allowed;
}

void MpvVideoController::setExtraOptions(std::vector<std::pair<QByteArray, QByteArray>> options)
{
    mpvVideoExtraOptions() = std::move(options);
}

std::vector<std::pair<QByteArray, QByteArray>> MpvVideoController::optionsFor(const QByteArray &playable)
{
    // Streams libmpv opens through FFmpeg (the address itself and anything
    // a file names) may use these protocols only. The media rule leaves
    // plain http to loopback hosts alone, in builds that allow it.
    const bool loopbackHttp = playable.startsWith("http:");
    const QByteArray protocols = loopbackHttp ? "https,tls,tcp,http" : "https,tls,tcp";
    // keep-open holds a finished file open at its end, so completion arrives as "eof-reached" and
    // play() can still seek back to the start.
    std::vector<std::pair<QByteArray, QByteArray>> options{
        {"vo", "libmpv"},
        {"keep-open", "yes"},
        {"stream-lavf-o", "protocol_whitelist=[" + protocols + "]"},
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
    };
    const auto &extra = mpvVideoExtraOptions();
    options.insert(options.end(), extra.begin(), extra.end());
    return options;
}

std::optional<QByteArray> MpvVideoController::playableAddress(const QString &address, bool allowLoopbackHttp)
{
    // Strict parsing gives an invalid URL for malformed text instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.scheme() == QLatin1String("qrc")) {
        const QString path = url.path();
        if (path.isEmpty() || path.contains(QLatin1String("..")) || !url.host().isEmpty())
            return std::nullopt;
        return "qrc://" + path.mid(path.startsWith(QLatin1Char('/')) ? 1 : 0).toUtf8();
    }
    const std::optional<QUrl> fetched = mediaFetchAddress(url, allowLoopbackHttp);
    if (!fetched)
        return std::nullopt;
    return fetched->toEncoded();
}

void MpvVideoController::setValue(VideoControllerValue next)
{
    // Repeated reports of the same value do not signal the listeners again.
    if (next == value_)
        return;
    value_ = std::move(next);
    emit changed();
}

void MpvVideoController::fail(const QString &description)
{
    // Position, duration and the other fields survive a failure; the error text stays until a file
    // loads.
    VideoControllerValue next = value_;
    next.isInitialized = false;
    next.isPlaying = false;
    next.isBuffering = false;
    next.errorDescription = description;
    setValue(next);
}

QCoro::Task<void> MpvVideoController::initialize()
{
    // One core per controller. After a failed load core_ is still set, so another call throws;
    // after a refused address or a core that could not be created, a retry is possible.
    if (disposed_ || core_)
        throw MpvError("the controller is disposed or already opened");
    const std::optional<QByteArray> playable = playableAddress(address_, mpvVideoAllowsLoopback());
    if (!playable) {
        fail(QStringLiteral("address refused"));
        throw MpvError("address refused: " + address_.toStdString());
    }
    // The controller can be deleted while the load is awaited, so its members are touched
    // afterwards only through this pointer.
    QPointer<MpvVideoController> self(this);
    try {
        MpvCore::Options options;
        options.audioOnly = false;
        options.extra = optionsFor(*playable);
        core_ = std::make_unique<MpvCore>(options);
    } catch (const MpvError &error) {
        // The failure reaches both the listeners of changed and the awaiting caller.
        fail(QString::fromUtf8(error.what()));
        throw;
    }
    core_->observe("pause", true);
    core_->observe("paused-for-cache", true);
    core_->observe("eof-reached", true);
    core_->observe("time-pos", false, true);
    core_->observe("duration", false, true);
    core_->observe("video-params/aspect", false, true);
    core_->observe("demuxer-cache-state");
    connect(core_.get(), &MpvCore::propertyChanged, this, &MpvVideoController::onProperty);
    connect(core_.get(), &MpvCore::fileLoaded, this, [this] {
        loaded_ = true;
        // onProperty holds isPlaying at false until isInitialized is set, so it is worked out
        // again here from the last reported pause state.
        VideoControllerValue next = value_;
        next.isInitialized = true;
        next.errorDescription.reset();
        next.isPlaying = !paused_ && !next.isCompleted;
        setValue(next);
        if (waits_->load)
            waits_->load->complete();
    });
    connect(core_.get(), &MpvCore::fileEnded, this, [this](MpvCore::EndReason reason, const QString &error) {
        onFileEnded(int(reason), error);
    });
    // Without a render context yet, the video track waits for one: libmpv
    // gives up a video output that has none when the file starts.
    {
        const std::lock_guard guard(renderLock_);
        videoOff_ = renderContexts_ == 0;
    }
    const QByteArray videoTrack = videoOff_ ? QByteArray("no") : QByteArray("auto");
    core_->setProperty("vid", videoTrack);
    // The file loads paused; playback starts with play().
    core_->setProperty("pause", "yes");
    VideoWait loaded;
    // Registered before "loadfile" is sent, so that a quick load, an early failure or dispose
    // finds the wait to settle.
    waits_->load = loaded;
    const QList<QByteArray> load{QByteArray("loadfile"), *playable, QByteArray("replace")};
    co_await core_->command(load);
    co_await loaded.wait();
    if (self)
        self->waits_->load.reset();
}

void MpvVideoController::onFileEnded(int reason, const QString &error)
{
    // An end without an error publishes no failure, but a pending initialize must still be settled
    // or it would wait on.
    if (MpvCore::EndReason(reason) != MpvCore::EndReason::error) {
        if (waits_->load)
            waits_->load->fail(std::make_exception_ptr(MpvError("loading was stopped")));
        return;
    }
    loaded_ = false;
    // Published before the wait fails, so errorDescription is already set when initialize throws.
    fail(error.isEmpty() ? QStringLiteral("playback failed") : error);
    if (waits_->load)
        waits_->load->fail(std::make_exception_ptr(MpvError(error.toStdString())));
}

void MpvVideoController::onProperty(const QByteArray &name, const QVariant &value)
{
    VideoControllerValue next = value_;
    if (name == "pause") {
        // The value has no pause field; the flag shows only through isPlaying below.
        paused_ = value.toBool();
    } else if (name == "paused-for-cache") {
        next.isBuffering = value.toBool();
    } else if (name == "eof-reached") {
        next.isCompleted = value.toBool();
    } else if (name == "time-pos") {
        // An invalid value leaves the last position standing, and the aspect ratio likewise,
        // whereas an invalid duration becomes 0.
        if (value.isValid())
            next.position = mpvVideoMillis(value.toDouble());
    } else if (name == "duration") {
        next.duration = value.isValid() ? mpvVideoMillis(value.toDouble()) : platform::Millis(0);
    } else if (name == "video-params/aspect") {
        if (value.isValid())
            next.aspectRatio = value.toDouble();
    } else if (name == "demuxer-cache-state") {
        next.bufferedEnds = mpvCacheRangeEnds(value);
    }
    // Worked out after every property, because its inputs arrive separately. A loaded, unpaused
    // file that reports "eof-reached" true gets isCompleted true and so isPlaying false, although
    // paused_ has not changed.
    next.isPlaying = next.isInitialized && !paused_ && !next.isCompleted;
    setValue(next);
}

QCoro::Task<void> MpvVideoController::play()
{
    if (disposed_ || !core_)
        co_return;
    // At the end of the file unpausing alone would have nothing left to play, so the position goes
    // back to 0 first.
    if (value_.isCompleted) {
        const QList<QByteArray> rewind{QByteArray("seek"), QByteArray("0"), QByteArray("absolute")};
        co_await core_->command(rewind);
    }
    if (core_)
        co_await core_->setProperty("pause", "no");
}

QCoro::Task<void> MpvVideoController::pause()
{
    if (disposed_ || !core_)
        co_return;
    co_await core_->setProperty("pause", "yes");
}

QCoro::Task<void> MpvVideoController::seekTo(platform::Millis position)
{
    if (disposed_ || !core_)
        co_return;
    // 1500 ms is sent as "1.500"; three decimals keep each millisecond. "exact" asks for the
    // precise position instead of a nearby keyframe.
    const QByteArray seconds = QByteArray::number(double(position.count()) / 1000.0, 'f', 3);
    const QList<QByteArray> seek{QByteArray("seek"), seconds, QByteArray("absolute+exact")};
    co_await core_->command(seek);
}

QCoro::Task<void> MpvVideoController::setPlaybackSpeed(double factor)
{
    if (disposed_ || !core_)
        co_return;
    co_await core_->setProperty("speed", QByteArray::number(factor, 'f', 3));
}

QQuickItem *MpvVideoController::createFrameItem()
{
    auto *item = new MpvFrameItem(this);
    // Remembered so that dispose and the destructor can delete it; the scene may do so earlier.
    items_.append(item);
    return item;
}

QCoro::Task<void> MpvVideoController::dispose()
{
    if (disposed_)
        co_return;
    // Set first: from here play, pause, seekTo and setPlaybackSpeed return at once, and initialize
    // throws.
    disposed_ = true;
    if (waits_->load)
        waits_->load->fail(std::make_exception_ptr(MpvError("the controller is disposed")));
    QList<QPointer<QQuickWindow>> windows;
    for (const QPointer<MpvFrameItem> &item : std::as_const(items_)) {
        // The window is noted before the item is deleted, since it cannot be asked for afterwards
        // and the update below needs it.
        if (item && item->window())
            windows.append(item->window());
        delete item.data();
    }
    items_.clear();
    bool waiting = false;
    {
        const std::lock_guard guard(renderLock_);
        // Set under the same lock that reads the count. openRenderContext refuses from now on, so
        // the count can only fall, and the close that brings it to 0 queues the release.
        releasing_ = true;
        waiting = renderContexts_ > 0;
    }
    if (!waiting) {
        finishRelease();
        co_return;
    }
    // The scene graph frees the frames' render contexts at its next sync.
    if (core_)
        core_->command(QList<QByteArray>{QByteArray("stop")});
    for (const QPointer<QQuickWindow> &window : std::as_const(windows))
        if (window)
            window->update();
}

void MpvVideoController::finishRelease()
{
    // libmpv requires render contexts to be freed before their core is destroyed, so this runs
    // only at a count of 0. Deletion is deferred because a method of this object may still be
    // running.
    core_.reset();
    deleteLater();
}

mpv_render_context *MpvVideoController::openRenderContext()
{
    const std::lock_guard guard(renderLock_);
    if (releasing_ || !core_)
        return nullptr;
    mpv_opengl_init_params gl{};
    gl.get_proc_address = mpvVideoProcAddress;
    static char openGlApi[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, openGlApi},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context *context = nullptr;
    // Creation also fails while another context exists on this core. The null result makes the
    // renderer ask again at its next sync.
    if (MpvLibrary::get().renderContextCreate(&context, core_->handle(), params) < 0)
        return nullptr;
    MpvLibrary::get().renderContextSetUpdateCallback(context, mpvVideoFramesPending, this);
    ++renderContexts_;
    // Queued, because this runs during scene graph sync while the core's properties are set from
    // the controller's thread.
    QMetaObject::invokeMethod(this, "onRenderContextOpened", Qt::QueuedConnection);
    return context;
}

void MpvVideoController::closeRenderContext(mpv_render_context *context)
{
    // The callback is removed first, so no repaint is queued for a context being freed. The count
    // drops only after the free, so dispose cannot read 0 while a context still exists.
    MpvLibrary::get().renderContextSetUpdateCallback(context, nullptr, nullptr);
    MpvLibrary::get().renderContextFree(context);
    const std::lock_guard guard(renderLock_);
    if (--renderContexts_ == 0 && releasing_)
        QMetaObject::invokeMethod(this, "onRenderContextsReleased", Qt::QueuedConnection);
    else if (!releasing_)
        // libmpv takes one context at a time: a newer item waits for this one.
        QMetaObject::invokeMethod(this, "onRenderContextClosed", Qt::QueuedConnection);
}

void MpvVideoController::onFramesPending()
{
    emit framesReady();
}

void MpvVideoController::onRenderContextOpened()
{
    // The call may have been queued before dispose began.
    if (!core_ || disposed_)
        return;
    // With videoOff_ the track is already "no" from initialize, so "auto" is enough. With
    // videoLost_ it was still selected, so it must go to "no" and back to make libmpv open the
    // output again.
    if (videoOff_ || videoLost_) {
        // The video output starts anew with the new context.
        if (videoLost_)
            core_->setProperty("vid", "no");
        core_->setProperty("vid", "auto");
    }
    videoOff_ = false;
    videoLost_ = false;
}

void MpvVideoController::onRenderContextClosed()
{
    videoLost_ = true;
    // Makes the remaining items repaint, so that their renderers sync and one of them can open the
    // context that is now free.
    emit framesReady();
}

void MpvVideoController::onRenderContextsReleased()
{
    finishRelease();
}

} // namespace movra::core

#include "moc_mpv_video_controller.cpp"
