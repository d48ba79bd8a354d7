#include "vanto_audio/src/audio/mpv_media_player.h"

#include "core/mpv/mpv_core.h"
#include "vanto_audio/src/audio/audio_asset_files.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <cmath>
#include <coroutine>
#include <utility>

namespace movra::vanto_audio {

namespace {

std::vector<std::pair<QByteArray, QByteArray>> &mpvPlayerExtraOptions()
{
    static std::vector<std::pair<QByteArray, QByteArray>> options;
    return options;
}

QByteArray mpvSeconds(platform::Millis position)
{
    return QByteArray::number(double(position.count()) / 1000.0, 'f', 3);
}

// Resumes from the event loop: a pause need not wait for libmpv's answer
// (it handles a client's requests in order), but its callers still go on
// from the event loop, as after an answer.
struct NextTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

// The waits on libmpv events: the running load and the running stop.
struct MpvMediaPlayer::Waits
{
    std::optional<AudioSlot<bool>> load; // true: loaded, false: ended at once
    std::optional<AudioSlot<void>> stop;
};

std::unique_ptr<MediaPlayer> makeMpvMediaPlayer(const MediaPlayer::Options &)
{
    return std::make_unique<MpvMediaPlayer>(mpvPlayerExtraOptions());
}

void MpvMediaPlayer::setExtraOptions(std::vector<std::pair<QByteArray, QByteArray>> options)
{
    mpvPlayerExtraOptions() = std::move(options);
}

MpvMediaPlayer::MpvMediaPlayer(std::vector<std::pair<QByteArray, QByteArray>> extraOptions)
    : extraOptions_(std::move(extraOptions)), waits_(std::make_unique<Waits>())
{
}

MpvMediaPlayer::~MpvMediaPlayer() = default;

QByteArray MpvMediaPlayer::addressOf(const AudioSource &source)
{
    if (const auto *url = std::get_if<UrlAudioSource>(&source))
        return url->url.toUtf8();
    if (const auto *file = std::get_if<FileAudioSource>(&source)) // cached files come absolute and clean
        return (QDir::isAbsolutePath(file->path) && QDir::cleanPath(file->path) == file->path
                    ? file->path
                    : QFileInfo(file->path).absoluteFilePath())
            .toUtf8();
    const QString &asset = std::get<AssetAudioSource>(source).assetPath;
    if (const std::optional<QString> file = AudioAssetFiles::fileOf(asset))
        return file->toUtf8();
    return "qrc://" + AudioAssetFiles::relativePath(asset).toUtf8();
}

core::MpvCore &MpvMediaPlayer::core()
{
    if (disposed_)
        throw core::MpvError("the player is disposed");
    if (!core_) {
        core::MpvCore::Options options;
        options.extra = extraOptions_;
        core_ = std::make_unique<core::MpvCore>(options);
        sentPause_.reset();
        requestPause();
        connect(core_.get(), &core::MpvCore::propertyChanged, this, &MpvMediaPlayer::onPropertyChanged);
        connect(core_.get(), &core::MpvCore::fileStarted, this, [this] { opening_ = false; });
        connect(core_.get(), &core::MpvCore::fileLoaded, this, [this] {
            hasFile_ = true;
            setState(AudioProcessingState::ready);
            if (waits_->load)
                waits_->load->complete(true);
        });
        connect(core_.get(), &core::MpvCore::fileEnded, this,
                [this](core::MpvCore::EndReason reason, const QString &error) { onFileEnded(reason, error); });
    }
    return *core_;
}

void MpvMediaPlayer::onFileEnded(core::MpvCore::EndReason reason, const QString &error)
{
    const bool hadFile = hasFile_;
    hasFile_ = false;
    watchPlayback(false);
    // The stop's waiters go on last: one of them may load the next file at
    // once, which this end must not take for its own load.
    std::optional<AudioSlot<void>> stopped = std::exchange(waits_->stop, std::nullopt);
    if (waits_->load && !waits_->load->isCompleted()) {
        AudioSlot<bool> loading = *waits_->load;
        if (reason == core::MpvCore::EndReason::eof)
            loading.complete(false);
        else
            loading.fail(std::make_exception_ptr(core::MpvError(reason == core::MpvCore::EndReason::error
                                                                    ? error.toStdString()
                                                                    : std::string("loading was stopped"))));
    } else if (reason == core::MpvCore::EndReason::eof && hadFile) {
        setState(AudioProcessingState::completed);
    } else if (reason == core::MpvCore::EndReason::error) {
        emit errorOccurred(error);
    } else {
        setState(AudioProcessingState::idle);
    }
    if (stopped)
        stopped->complete();
}

void MpvMediaPlayer::watchPlayback(bool on)
{
    // Observed only while an open file plays or seeks: each observed value
    // costs libmpv work and a wake-up of this thread on every turn of its
    // loop, which slowed the opening of short clips.
    if (on == watching_)
        return;
    watching_ = on;
    if (!on) {
        core_->unobserveAll();
        return;
    }
    core_->observe("time-pos", false, true);
    core_->observe("duration", false, true);
    core_->observe("paused-for-cache", true);
}

// Not awaited, and not sent again while the last one holds: each answer
// wakes this thread, also while a file opens.
void MpvMediaPlayer::requestPause()
{
    if (sentPause_ == true)
        return;
    sentPause_ = true;
    core_->setProperty("pause", "yes");
}

void MpvMediaPlayer::setState(AudioProcessingState state)
{
    state_ = state;
    emit processingStateChanged(state);
}

void MpvMediaPlayer::onPropertyChanged(const QByteArray &name, const QVariant &value)
{
    if (name == "time-pos") {
        if (value.isValid())
            emit positionChanged(qint64(std::llround(value.toDouble() * 1000)));
    } else if (name == "duration") {
        if (value.isValid()) {
            duration_ = platform::Millis(qint64(std::llround(value.toDouble() * 1000)));
            emit durationChanged(duration_->count());
        } else {
            duration_.reset();
        }
    } else if (name == "paused-for-cache") {
        if (hasFile_)
            setState(value.toBool() ? AudioProcessingState::buffering : AudioProcessingState::ready);
    }
}

QCoro::Task<std::optional<platform::Millis>> MpvMediaPlayer::load(AudioSource source,
                                                                  std::optional<platform::Millis> initialPosition)
{
    core::MpvCore &mpv = core();
    QPointer<MpvMediaPlayer> self(this);
    duration_.reset();
    paused_ = true;
    // libmpv handles a client's requests in order, so the file loads paused.
    requestPause();
    AudioSlot<bool> loaded;
    waits_->load = loaded;
    opening_ = true;
    setState(AudioProcessingState::loading);
    QList<QByteArray> args{QByteArray("loadfile"), addressOf(source), QByteArray("replace")};
    if (initialPosition && initialPosition->count() > 0)
        args << "start=" + mpvSeconds(*initialPosition);
    try {
        co_await mpv.command(args);
        const bool opened = co_await loaded.wait();
        if (self && self->waits_->load == loaded)
            self->waits_->load.reset();
        if (!opened && self)
            self->setState(AudioProcessingState::completed);
    } catch (...) {
        if (self && self->waits_->load == loaded)
            self->waits_->load.reset();
        throw;
    }
    co_return self ? self->duration_ : std::nullopt;
}

QCoro::Task<void> MpvMediaPlayer::play()
{
    core::MpvCore &mpv = core();
    QPointer<MpvMediaPlayer> self(this);
    paused_ = false;
    sentPause_ = false;
    try {
        co_await mpv.setProperty("pause", "no");
    } catch (...) {
        if (self)
            self->sentPause_.reset();
        throw;
    }
    // After the start is reported: each observe wakes libmpv's core, which
    // took the UI thread's core from it between the file's load and the
    // report.
    if (self && self->hasFile_)
        self->watchPlayback(true);
}

QCoro::Task<void> MpvMediaPlayer::pause()
{
    paused_ = true;
    if (!core_)
        co_return;
    requestPause();
    co_await NextTurn{};
}

QCoro::Task<void> MpvMediaPlayer::stop()
{
    paused_ = true;
    if (!core_ || disposed_)
        co_return;
    QPointer<MpvMediaPlayer> self(this);
    if (!hasFile_ && !waits_->load) {
        requestPause();
        co_await NextTurn{};
        co_return;
    }
    if (waits_->stop) {
        // A stop already ends this file: its end answers every stop that
        // comes meanwhile.
        const AudioSlot<void> running = *waits_->stop;
        co_await running.wait();
        co_return;
    }
    AudioSlot<void> stopped;
    waits_->stop = stopped;
    // The next file loads paused: asked now, with the stop, so that the
    // next start does not wait for libmpv's core to take it.
    requestPause();
    try {
        QList<QByteArray> args{QByteArray("stop")};
        co_await core_->command(std::move(args));
    } catch (...) {
        if (self && self->waits_->stop == stopped)
            self->waits_->stop.reset();
        stopped.fail(std::current_exception());
        throw;
    }
    // libmpv answers in the order of its events: a file it has not started
    // by this answer it dropped, and it sends that file no end.
    if (self && self->waits_->stop == stopped && self->opening_) {
        self->opening_ = false;
        self->onFileEnded(core::MpvCore::EndReason::stop, QString());
    }
    co_await stopped.wait(); // the end of the current file
}

QCoro::Task<void> MpvMediaPlayer::seek(platform::Millis position)
{
    if (!core_)
        co_return;
    if (hasFile_)
        watchPlayback(true); // the new position is reported also while paused
    QList<QByteArray> args{QByteArray("seek"), mpvSeconds(position), QByteArray("absolute")};
    co_await core_->command(std::move(args));
}

QCoro::Task<void> MpvMediaPlayer::setSpeed(double speed)
{
    if (speed_ == speed)
        co_return; // libmpv keeps it across files
    core::MpvCore &mpv = core();
    QPointer<MpvMediaPlayer> self(this);
    co_await mpv.setProperty("speed", QByteArray::number(speed, 'f', 4));
    if (self)
        self->speed_ = speed;
}

QCoro::Task<void> MpvMediaPlayer::setLoopOne(bool loop)
{
    if (loopOne_ == loop)
        co_return;
    core::MpvCore &mpv = core();
    QPointer<MpvMediaPlayer> self(this);
    co_await mpv.setProperty("loop-file", loop ? "inf" : "no");
    if (self)
        self->loopOne_ = loop;
}

QCoro::Task<void> MpvMediaPlayer::setVolume(double volume)
{
    co_await core().setProperty("volume", QByteArray::number(volume * 100.0, 'f', 1));
}

QCoro::Task<void> MpvMediaPlayer::dispose()
{
    disposed_ = true;
    hasFile_ = false;
    core_.reset();
    co_return;
}

bool MpvMediaPlayer::isPlaying() const
{
    return core_ && hasFile_ && !paused_;
}

std::optional<platform::Millis> MpvMediaPlayer::duration() const
{
    return duration_;
}

AudioProcessingState MpvMediaPlayer::processingState() const
{
    return state_;
}

} // namespace movra::vanto_audio

#include "moc_mpv_media_player.cpp"
