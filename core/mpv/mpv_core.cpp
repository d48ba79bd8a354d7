/*
 * Runs one libmpv handle and turns its asynchronous interface into coroutines and Qt signals.
 * Commands and property writes are registered under a reply id, and the matching reply event
 * completes the waiting task. libmpv's wakeup only queues a pump, which drains the events on the
 * thread of this object. Application assets are served to libmpv by stream callbacks, each stream
 * owning its file until it is closed. The reply map and the handle are the shared state, and both
 * end with the destructor.
 */
#include "core/mpv/mpv_core.h"

#include "core/mpv/mpv_library.h"
#include "platform/async/shared_future.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>


namespace movra::core {

namespace {

const MpvLibrary &lib()
{
    return MpvLibrary::get();
}

// Application assets for libmpv: "qrc://assets/x.mp3" (libmpv matches
// protocols by "://") is the resource ":/assets/x.mp3". Called on libmpv's own threads; each stream has its
// own QFile.
int64_t mpvQrcRead(void *cookie, char *buffer, uint64_t bytes)
{
    auto *file = static_cast<QFile *>(cookie);
    const qint64 read = file->read(buffer, qint64(bytes));
    // Zero bytes tells libmpv that the file has ended, so only a negative result is reported as an
    // error.
    return read < 0 ? -1 : read;
}

int64_t mpvQrcSeek(void *cookie, int64_t offset)
{
    auto *file = static_cast<QFile *>(cookie);
    // libmpv expects the new position on success, not a flag, so the offset itself is returned.
    return file->seek(offset) ? offset : int64_t(MPV_ERROR_GENERIC);
}

int64_t mpvQrcSize(void *cookie)
{
    return static_cast<QFile *>(cookie)->size();
}

void mpvQrcClose(void *cookie)
{
    delete static_cast<QFile *>(cookie);
}

int mpvQrcOpen(void *, char *uri, mpv_stream_cb_info *info)
{
    QString path = QString::fromUtf8(uri);
    if (!path.startsWith(QLatin1String("qrc:")))
        return MPV_ERROR_LOADING_FAILED;
    path = path.mid(4);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty() || path.contains(QLatin1String("..")))
        return MPV_ERROR_LOADING_FAILED;
    auto file = std::make_unique<QFile>(QStringLiteral(":/") + path);
    if (!file->open(QIODevice::ReadOnly))
        return MPV_ERROR_LOADING_FAILED;
    // Ownership passes to libmpv here, and mpvQrcClose deletes the file. On the failing returns
    // above, the unique_ptr still owns it.
    info->cookie = file.release();
    info->read_fn = mpvQrcRead;
    info->seek_fn = mpvQrcSeek;
    info->size_fn = mpvQrcSize;
    info->close_fn = mpvQrcClose;
    return 0;
}

void mpvWakeup(void *context)
{
    // Any thread: only queue the pump. The core outlives the callback,
    // which is cleared before the handle goes.
    auto *core = static_cast<MpvCore *>(context);
    QMetaObject::invokeMethod(core, "pumpEvents", Qt::QueuedConnection);
}

// Maps libmpv's number to the signal's enum. A reason not listed counts as an error, so fileEnded
// then carries an error text.
MpvCore::EndReason mpvEndReasonOf(int reason)
{
    switch (reason) {
    case MPV_END_FILE_REASON_EOF: return MpvCore::EndReason::eof;
    case MPV_END_FILE_REASON_STOP: return MpvCore::EndReason::stop;
    case MPV_END_FILE_REASON_QUIT: return MpvCore::EndReason::quit;
    case MPV_END_FILE_REASON_REDIRECT: return MpvCore::EndReason::redirect;
    default: return MpvCore::EndReason::error;
    }
}

} // namespace

std::vector<std::pair<QByteArray, QByteArray>> MpvCore::baseOptions(bool audioOnly)
{
    std::vector<std::pair<QByteArray, QByteArray>> options{
        {"config", "no"},
        {"load-scripts", "no"},
        // The built-in scripts (statistics page, console, automatic
        // profiles) would each run a Lua thread that wakes on every event.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"audio-pitch-correction", "yes"},
    };
    // Without these, cover art in an audio file could be selected and shown as a video track.
    if (audioOnly) {
        options.emplace_back("vid", "no");
        options.emplace_back("audio-display", "no");
    }
    return options;
}

MpvCore::MpvCore(Options options)
{
    handle_ = lib().create();
    if (!handle_)
        throw MpvError("mpv_create failed");
    auto options_ = baseOptions(options.audioOnly);
    // Extras are set after the base options, so an extra of the same name replaces the base value:
    // {"vid", "auto"} undoes the "no" of an audio-only core.
    options_.insert(options_.end(), options.extra.begin(), options.extra.end());
    for (const auto &[name, value] : options_) {
        const int status = lib().setOptionString(handle_, name.constData(), value.constData());
        // A constructor that throws does not run the destructor, so the handle must be destroyed
        // here and in the initialisation failure below.
        if (status < 0) {
            lib().terminateDestroy(handle_);
            handle_ = nullptr;
            throw MpvError("mpv option " + name.toStdString() + ": " + lib().errorString(status));
        }
    }
    const int initialised = lib().initialize(handle_);
    if (initialised < 0) {
        lib().terminateDestroy(handle_);
        handle_ = nullptr;
        throw MpvError(std::string("mpv_initialize: ") + lib().errorString(initialised));
    }
    lib().streamCbAddRo(handle_, "qrc", nullptr, mpvQrcOpen);
    // Events that drainEvents ignores would only wake this thread for
    // nothing while a file opens.
    for (const mpv_event_id ignored : {MPV_EVENT_AUDIO_RECONFIG, MPV_EVENT_VIDEO_RECONFIG, MPV_EVENT_PLAYBACK_RESTART,
                                       MPV_EVENT_SEEK, MPV_EVENT_IDLE})
        lib().requestEvent(handle_, ignored, 0);
    lib().setWakeupCallback(handle_, mpvWakeup, this);
}

// The callback is cleared before the handle is destroyed, so libmpv stops queueing pumps for this
// object. Replies still open can no longer arrive; they are finished with an error so that their
// waiters do not hang.
MpvCore::~MpvCore()
{
    if (!handle_)
        return;
    lib().setWakeupCallback(handle_, nullptr, nullptr);
    lib().terminateDestroy(handle_);
    for (auto &[id, result] : replies_) {
        result->error = std::make_exception_ptr(MpvError("mpv handle destroyed"));
        result->finish();
    }
}

// Registers a result before its request is sent, so the reply finds it in the map. Ids start at 1
// and grow by one, which keeps them apart from the 0 used for observed properties.
quint64 MpvCore::expectReply(std::shared_ptr<platform::detail::SharedResult<int>> &result)
{
    result = std::make_shared<platform::detail::SharedResult<int>>();
    const quint64 id = nextReply_++;
    replies_[id] = result;
    return id;
}

// Completes the request with this id; an unknown id is ignored. The entry leaves the map before
// finish(), because a waiter resumed there may send another command, and the local pointer keeps
// the result alive meanwhile. The stored 0 only marks success.
void MpvCore::settleReply(quint64 id, int error)
{
    const auto it = replies_.find(id);
    if (it == replies_.end())
        return;
    auto result = it->second;
    replies_.erase(it);
    if (error < 0)
        result->error = std::make_exception_ptr(MpvError(lib().errorString(error)));
    else
        result->value.emplace(0);
    result->finish();
}

// Static, with the result taken by value: the coroutine shares ownership of it and does not touch
// the core, so the wait can outlast the core.
QCoro::Task<void> MpvCore::awaitReply(std::shared_ptr<platform::detail::SharedResult<int>> result)
{
    co_await platform::detail::SharedResultAwaiter<int>(*result);
    result->get();
}

// Not a coroutine itself, so the command is sent during the call and not when the task is awaited.
// The argument pointers need to last only for that call, as libmpv copies them.
QCoro::Task<void> MpvCore::command(QList<QByteArray> args)
{
    std::vector<const char *> argv;
    for (const QByteArray &arg : args)
        argv.push_back(arg.constData());
    // libmpv takes no argument count; the null pointer marks the end of the list.
    argv.push_back(nullptr);
    std::shared_ptr<platform::detail::SharedResult<int>> result;
    const quint64 id = expectReply(result);
    // A refused request gets no reply event, so it is settled at once. The caller then sees the
    // error from the returned task, just like one reported later by libmpv.
    const int status = lib().commandAsync(handle_, id, argv.data());
    if (status < 0)
        settleReply(id, status);
    return awaitReply(result);
}

QCoro::Task<void> MpvCore::setProperty(QByteArray name, QByteArray value)
{
    std::shared_ptr<platform::detail::SharedResult<int>> result;
    const quint64 id = expectReply(result);
    const char *text = value.constData();
    // For the string format libmpv expects the address of a char pointer, hence &text and not
    // text.
    const int status = lib().setPropertyAsync(handle_, id, name.constData(), MPV_FORMAT_STRING, &text);
    if (status < 0)
        settleReply(id, status);
    return awaitReply(result);
}

void MpvCore::observe(const QByteArray &name, bool isFlag, bool isNumber)
{
    // The flag format wins if both switches are set.
    const mpv_format format = isFlag ? MPV_FORMAT_FLAG : isNumber ? MPV_FORMAT_DOUBLE : MPV_FORMAT_STRING;
    lib().observeProperty(handle_, 0, name.constData(), format);
}

void MpvCore::unobserveAll()
{
    // Every observation is registered under id 0, so this one call ends them all.
    lib().unobserveProperty(handle_, 0);
}

void MpvCore::pumpEvents()
{
    drainEvents();
}

void MpvCore::drainEvents()
{
    // A slot of an event may end this core (a player replaced from the end
    // of its own file): then no event of the gone handle is read.
    const QPointer<MpvCore> self(this);
    // One wakeup may stand for several events, so the loop runs until libmpv reports none. The
    // zero timeout keeps waitEvent from blocking the thread. A pump queued for events already
    // drained finds nothing and returns.
    while (self && handle_) {
        mpv_event *event = lib().waitEvent(handle_, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            return;
        switch (event->event_id) {
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
            settleReply(event->reply_userdata, event->error);
            break;
        case MPV_EVENT_START_FILE:
            emit fileStarted();
            break;
        case MPV_EVENT_FILE_LOADED:
            emit fileLoaded();
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            const EndReason reason = mpvEndReasonOf(end->reason);
            // The error code has meaning only for the error reason; other endings send an empty
            // text.
            emit fileEnded(reason, reason == EndReason::error ? QString::fromUtf8(lib().errorString(end->error))
                                                              : QString());
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            // Name and value are copied out of the event before the signal, because event memory
            // belongs to libmpv and lasts only until the next waitEvent or the end of the handle.
            const QByteArray name(property->name);
            QVariant value;
            // The format decides how the data pointer is read. An unavailable property comes
            // without a format, matches no branch and leaves the value invalid.
            if (property->format == MPV_FORMAT_FLAG)
                value = *static_cast<int *>(property->data) != 0;
            else if (property->format == MPV_FORMAT_DOUBLE)
                value = *static_cast<double *>(property->data);
            else if (property->format == MPV_FORMAT_STRING)
                value = QString::fromUtf8(*static_cast<char **>(property->data));
            emit propertyChanged(name, value);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace movra::core

#include "moc_mpv_core.cpp"
