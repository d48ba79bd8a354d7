#pragma once

// Bare libmpv for the benchmarks' comparisons with the audio engine: one
// handle (mpv_create, the options every player of the application gets,
// then mpv_initialize), driven through the client API alone. No wake-up
// callback: the thread that made the handle reads its events by waiting on
// it, and it is destroyed once (mpv_terminate_destroy). Local files only;
// application assets are copied out first (copyAsset).
//
// A start counts when libmpv reports the file loaded with playback not
// paused (MPV_EVENT_FILE_LOADED: decoding starts). A position is no sign:
// a clip shorter than the null output's buffer ends before libmpv reports
// any.
// Link movra_core_mpv and movra_mpv_headers.

#include "bench/support/bench_spin.h"
#include "core/mpv/mpv_core.h"
#include "core/mpv/mpv_library.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace movra::bench {

class BareMpvPlayer
{
public:
    explicit BareMpvPlayer(std::vector<std::pair<QByteArray, QByteArray>> extra = {{"ao", "null"}})
    {
        const core::MpvLibrary &mpv = core::MpvLibrary::get();
        handle_ = mpv.create();
        if (!handle_)
            throw core::MpvError("mpv_create failed");
        auto options = core::MpvCore::baseOptions(true);
        options.insert(options.end(), extra.begin(), extra.end());
        for (const auto &[name, value] : options) {
            if (const int status = mpv.setOptionString(handle_, name.constData(), value.constData()); status < 0)
                fail("mpv option " + name.toStdString(), status);
        }
        if (const int status = mpv.initialize(handle_); status < 0)
            fail("mpv_initialize", status);
    }
    ~BareMpvPlayer()
    {
        if (handle_)
            core::MpvLibrary::get().terminateDestroy(handle_);
    }
    BareMpvPlayer(const BareMpvPlayer &) = delete;
    BareMpvPlayer &operator=(const BareMpvPlayer &) = delete;

    // Loads the file playing (from `startMs` when above 0); true once libmpv
    // reports it loaded, false when it ends or fails first, or after `limitMs`.
    bool start(const QString &file, int limitMs = 20'000, qint64 startMs = 0)
    {
        const QByteArray path = QFileInfo(file).absoluteFilePath().toUtf8();
        const QByteArray from = "start=" + QByteArray::number(double(startMs) / 1000.0, 'f', 3);
        const char *args[] = {"loadfile", path.constData(), "replace", startMs > 0 ? from.constData() : nullptr,
                              nullptr};
        if (!send(args))
            return false;
        return waitFor(MPV_EVENT_FILE_LOADED, limitMs) && loaded_;
    }

    // An untimed pause of `pauseMs` (idleFor), then a start timed until it is
    // reported, then its stop: the start's milliseconds, negative when the
    // file did not sound or end.
    double timedStartMs(const QString &file, int pauseMs, qint64 startMs = 0)
    {
        idleFor(pauseMs);
        const double begin = nowMs();
        if (!start(file, 20'000, startMs))
            return -1;
        const double ms = nowMs() - begin;
        return stop() ? ms : -1;
    }

    // Starts `first` and lets it end on its own, then starts `second`: the
    // milliseconds from the first's reported end to the second's start,
    // negative when either did not sound.
    double timedGapMs(const QString &first, const QString &second)
    {
        if (!start(first) || !waitFor(MPV_EVENT_END_FILE, 20'000))
            return -1;
        const double end = nowMs();
        if (!start(second))
            return -1;
        const double ms = nowMs() - end;
        return stop() ? ms : -1;
    }

    // Ends the current file, if any, and waits until libmpv reports its end
    // (by the stop, or on its own when the clip was shorter).
    bool stop(int limitMs = 20'000)
    {
        if (!loaded_)
            return true;
        const char *args[] = {"stop", nullptr};
        return send(args) && waitFor(MPV_EVENT_END_FILE, limitMs);
    }

    // Copies an application asset (":/assets/...") into `folder`, so that
    // bare libmpv reads the same bytes from a file; empty on failure.
    static QString copyAsset(const QString &resource, const QString &folder)
    {
        const QString target = QDir(folder).filePath(QFileInfo(resource).fileName());
        QFile::remove(target);
        return QFile::copy(resource, target) ? target : QString();
    }

private:
    [[noreturn]] void fail(const std::string &what, int status)
    {
        const core::MpvLibrary &mpv = core::MpvLibrary::get();
        const std::string text = what + ": " + mpv.errorString(status);
        mpv.terminateDestroy(handle_);
        handle_ = nullptr;
        throw core::MpvError(text);
    }

    bool send(const char **args)
    {
        return core::MpvLibrary::get().commandAsync(handle_, 0, args) >= 0;
    }

    // Reads events until `wanted`; an end of file ends the wait too.
    bool waitFor(mpv_event_id wanted, int limitMs)
    {
        const core::MpvLibrary &mpv = core::MpvLibrary::get();
        QDeadlineTimer deadline(limitMs);
        while (!deadline.hasExpired()) {
            const mpv_event *event = mpv.waitEvent(handle_, double(deadline.remainingTime()) / 1000.0);
            if (event->event_id == MPV_EVENT_COMMAND_REPLY && event->error < 0)
                return false;
            if (event->event_id == MPV_EVENT_FILE_LOADED)
                loaded_ = true;
            if (event->event_id == MPV_EVENT_END_FILE) {
                const bool wasLoaded = std::exchange(loaded_, false);
                return wanted == MPV_EVENT_END_FILE && wasLoaded;
            }
            if (event->event_id == wanted)
                return true;
        }
        return false;
    }

    mpv_handle *handle_ = nullptr;
    bool loaded_ = false;
};

} // namespace movra::bench
