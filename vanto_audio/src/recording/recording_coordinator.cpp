/*
 * Drives one recorder backend at a time through preparation, start, level monitoring, stop and
 * cleanup. start() tries a recording source under time limits, stop() hands the finished WAV to
 * runStopChain, and cancel() swaps in a new backend while runCancel retires the old one. The
 * coroutines share generation_: each operation remembers the number it took and, after an await,
 * asks isCurrent() whether it still owns the state. activePath_ names the file that a cancel or
 * dispose has to delete; stop() takes it over once the recorder has finished.
 */
#include "vanto_audio/src/recording/recording_coordinator.h"

#include "platform/async/async.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recorder/record_voice_recorder_backend.h"
#include "vanto_audio/src/recorder/temporary_voice_recording_file_store.h"
#include "vanto_audio/src/wav/wav_mp3_encoder.h"
#include "vanto_audio/src/wav/wav_sample_rate.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace movra::vanto_audio {

namespace {

// "0:00:05.000000": hours, minutes, seconds and microseconds.
QString recordingTimeSpanText(platform::Millis span)
{
    // For 3,725,250 ms the seconds come to 3,725, which gives 1 hour, 2 minutes and 5 seconds,
    // with 250,000 microseconds left: "1:02:05.250000". The hours are not padded and do not wrap
    // at 24.
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(span).count();
    const qint64 seconds = micros / 1'000'000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(micros % 1'000'000, 6, 10, QLatin1Char('0'));
}

// Awaits a recorder call for at most `limit`; the call runs on when the
// limit strikes.
template<typename T>
QCoro::Task<T> recordingCallWithin(QCoro::Task<T> call, platform::Millis limit, const char *what)
{
    // A timeout is rethrown with the name of the call, such as "Recorder stop did not finish
    // within 5000 ms". Other exceptions pass through unchanged.
    try {
        if constexpr (std::is_void_v<T>)
            co_await platform::withTimeout(std::move(call), limit);
        else
            co_return co_await platform::withTimeout(std::move(call), limit);
    } catch (const platform::TimeoutError &) {
        throw platform::TimeoutError(
            (QString::fromLatin1(what) + QStringLiteral(" did not finish within %1 ms").arg(limit.count()))
                .toStdString());
    }
}

// Takes the store as a shared pointer by value, so a delete that nobody awaits keeps the store
// alive until it ends.
QCoro::Task<void> recordingDeleteFile(VoiceRecordingFileStore::Ptr store, QString path)
{
    // Errors and timeouts are swallowed: deleting is best effort, and callers in the middle of
    // handling a failure must not have it replaced by a second one.
    try {
        co_await platform::withTimeout(store->remove(path), RecordingCoordinator::kCallLimit);
    } catch (...) {
    }
}

// Starts the cancel and the dispose of a retired recorder at once and
// awaits both.
QCoro::Task<void> recordingCancelAndDispose(VoiceRecorderBackend::Ptr old)
{
    QCoro::Task<void> cancelled = old->cancel();
    QCoro::Task<void> disposed = old->dispose();
    // The first failure is kept until both calls have been awaited. A failed cancel therefore does
    // not skip the wait for the dispose, and it takes precedence over a dispose error.
    std::exception_ptr failure;
    try {
        co_await std::move(cancelled);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(disposed);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// A free function that holds the backend and the store itself, not the coordinator, so it can
// finish after the coordinator has been destroyed.
QCoro::Task<void> recordingDisposeResources(VoiceRecorderBackend::Ptr backend, VoiceRecordingFileStore::Ptr store,
                                            std::optional<QString> path, bool wasActive)
{
    try {
        // The cancel has its own handler: if it fails or times out, the file is still deleted and
        // the backend still disposed.
        if (wasActive) {
            try {
                co_await platform::withTimeout(backend->cancel(), RecordingCoordinator::kCallLimit);
            } catch (...) {
            }
        }
        if (path)
            co_await recordingDeleteFile(store, *path);
        co_await platform::withTimeout(backend->dispose(), RecordingCoordinator::kCallLimit);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        AudioLog::debugLazy([&] { return QStringLiteral("Recording disposal failed: ") + describeError(failure); });
    }
}

// Reads the whole file into memory and blocks while doing so, which is why runStopChain calls it
// on a worker. A file that cannot be opened yields no peak.
std::optional<double> recordingPeakOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return WavRecordingNormalizer::peakDecibelsOfWavBytes(bytes);
}

// Carries a peak measured before normalisation over to the amplified file: a gain of 2 adds about
// 6.02 dB, so -12 dB becomes about -5.98 dB. From -3 dB the sum would be +3.02, which is capped at
// 0. Without a gain the peak stays as it was.
std::optional<double> recordingNormalizedPeak(std::optional<double> peak, std::optional<double> gain)
{
    if (!peak || !gain)
        return peak;
    return std::min(0.0, *peak + 20.0 * std::log10(*gain));
}

QString recordingOptionalText(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("?");
}

} // namespace

// The coroutines call shared_from_this(), which needs an object owned by a shared_ptr; make_shared
// provides that. It also needs a public constructor, so the Private tag marks that one as
// internal.
RecordingCoordinator::Ptr RecordingCoordinator::create(Options options)
{
    return std::make_shared<RecordingCoordinator>(Private{}, std::move(options));
}

RecordingCoordinator::RecordingCoordinator(Private, Options options) : options_(std::move(options))
{
    // The defaults must be in place before the factory is called for the first backend below.
    if (!options_.backendFactory)
        options_.backendFactory = [] { return std::make_shared<RecordVoiceRecorderBackend>(); };
    if (!options_.fileStore)
        options_.fileStore = std::make_shared<TemporaryVoiceRecordingFileStore>();
    backend_ = options_.backendFactory();
}

RecordingCoordinator::~RecordingCoordinator() = default;

void RecordingCoordinator::setValue(VoiceRecordingState state)
{
    // This check keeps the value fixed after dispose(), even when a coroutine that was suspended
    // at that moment resumes later.
    if (disposed_)
        return;
    value_ = std::move(state);
    // Directly connected slots run before emit returns and may call cancel() or dispose(). Callers
    // that go on afterwards have to check their generation again.
    emit valueChanged(value_);
}

// ---------------------------------------------------------------- start

QCoro::Task<VoiceRecordingStartResult> RecordingCoordinator::start(QString filePrefix,
                                                                   VoiceRecordingOutputFormat format)
{
    if (disposed_ || value_.phase != VoiceRecordingPhase::idle)
        co_return VoiceRecordingStartResult::busy;
    // Keeps the coordinator alive while this coroutine is suspended, even if the caller drops its
    // last reference.
    auto self = shared_from_this();
    const quint64 generation = ++generation_;
    // A local copy, because cancel() replaces backend_. The attempt has to go on talking to the
    // recorder it began with.
    VoiceRecorderBackend::Ptr backend = backend_;
    platform::Clock &clock = platform::Clock::instance();
    // The deadline runs from the call itself, so time spent on preparation counts. The monotonic
    // clock keeps changes of the system time out of it.
    const qint64 deadline = clock.monotonicMs() + kStartDeadline.count();
    setValue(VoiceRecordingState::of(VoiceRecordingPhase::starting));
    if (!isCurrent(generation))
        co_return VoiceRecordingStartResult::cancelled;

    std::exception_ptr failure;
    try {
        co_await recordingCallWithin(backend->prepare(), kCallLimit, "Recorder preparation");
        if (!isCurrent(generation))
            co_return VoiceRecordingStartResult::cancelled;
        const RecorderConfig config;
        // This platform offers no recording sources: one candidate without
        // one. Where several are offered, a switch between two attempts is
        // what VoiceTelemetry::recordRecordingSourceFallback would report.
        const std::vector<std::optional<AndroidAudioSource>> candidates{std::nullopt};
        std::exception_ptr lastError;
        for (const std::optional<AndroidAudioSource> &source : candidates) {
            if (!isCurrent(generation))
                co_return VoiceRecordingStartResult::cancelled;
            // What is left of the deadline caps the attempt. If preparation took 3,500 ms, 1,500
            // ms remain and become the limit; if it took 1,000 ms, 4,000 remain and kAttemptLimit
            // cuts that to 2,000. With less than 1 ms left no further attempt begins.
            const qint64 remaining = deadline - clock.monotonicMs();
            if (remaining < 1)
                break;
            const platform::Millis limit = std::min(kAttemptLimit, platform::Millis(remaining));
            const QString path = co_await createAttemptPath(filePrefix);
            // The path is not in activePath_ yet, so the cancel that superseded this start could
            // not know of it. It has to be deleted here.
            if (!isCurrent(generation)) {
                co_await deleteFile(path);
                co_return VoiceRecordingStartResult::cancelled;
            }
            // Stored before the recorder starts, so that a cancel() or dispose() during the start
            // finds the file to delete.
            activePath_ = path;

            std::exception_ptr attemptError;
            bool recording = false;
            try {
                co_await startBackend(backend, config, path, limit);
                if (isCurrent(generation)) {
                    // A start that returns without error is not taken as proof. The recorder must
                    // also report that it is recording, otherwise the attempt counts as failed.
                    recording = co_await recordingCallWithin(backend->isRecording(), limit, "Recording check");
                    if (isCurrent(generation) && !recording)
                        throw std::runtime_error("Recorder did not enter recording state");
                }
            } catch (...) {
                // The error is kept for later because C++ does not allow co_await inside a catch
                // handler, and the cleanup below has to await.
                attemptError = std::current_exception();
            }
            // Checked before the error is looked at: once superseded, the result is cancelled,
            // whether the attempt worked or not.
            if (!isCurrent(generation)) {
                co_await deleteFile(path);
                co_return VoiceRecordingStartResult::cancelled;
            }
            if (!attemptError) {
                ActiveSettings settings;
                settings.path = path;
                settings.outputFormat = format;
                settings.source = source;
                // False without a source; with one, true for anything but camcorder.
                settings.usedFallbackSource = source && *source != AndroidAudioSource::camcorder;
                // The duration counts from here, after the recorder has confirmed that it records,
                // so preparation and start-up time are left out.
                settings.startMs = clock.monotonicMs();
                activeSettings_ = settings;
                // Monitoring is connected before the recording state is published, so a listener
                // that reacts to that state finds the level and error signals already wired.
                startMonitoring(generation, backend);
                VoiceRecordingState running = VoiceRecordingState::of(VoiceRecordingPhase::recording);
                running.audioSource = settings.source;
                running.usedFallbackSource = settings.usedFallbackSource;
                setValue(std::move(running));
                co_return VoiceRecordingStartResult::started;
            }
            // The last failed attempt decides the reported error. abortAttempt stops the backend
            // and removes the file before another candidate could use the same backend.
            lastError = attemptError;
            co_await abortAttempt(backend, path);
        }
        // No error was stored, so the deadline had run out before a first attempt could begin.
        if (!lastError)
            throw platform::TimeoutError(
                ("Recording start did not finish within " + recordingTimeSpanText(kStartDeadline)).toStdString());
        std::rethrow_exception(lastError);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isCurrent(generation))
        co_return VoiceRecordingStartResult::cancelled;
    // cancel() retires the failed backend and advances the generation by one. If this start held
    // 7, the cancel holds 8, and the failure is published only while 8 is still current; a higher
    // number means that a newer operation owns the state.
    co_await cancel().get();
    if (!isCurrent(generation + 1))
        co_return VoiceRecordingStartResult::cancelled;
    // Published after the cancel has finished, because runCancel sets the idle state and would
    // otherwise overwrite the failure.
    setValue(VoiceRecordingState::failure(failure));
    co_return VoiceRecordingStartResult::failed;
}

QCoro::Task<QString> RecordingCoordinator::createAttemptPath(QString prefix)
{
    auto self = shared_from_this();
    // The flag is shared because the watching coroutine outlives this one after a timeout. The
    // lambda captures nothing and gets its data as parameters, which are copied into its coroutine
    // frame; captures would die with the lambda object.
    auto late = std::make_shared<bool>(false);
    // A path that arrives after the limit is deleted.
    auto watch = [](Ptr owner, QCoro::Task<QString> created, std::shared_ptr<bool> late) -> QCoro::Task<QString> {
        QString path = co_await std::move(created);
        if (*late)
            platform::runAndReport(recordingDeleteFile(owner->options_.fileStore, path));
        co_return path;
    };
    // The extension is wav even when MP3 was asked for, since the recording is encoded only after
    // the stop.
    QCoro::Task<QString> watched = watch(self, options_.fileStore->createPath(prefix, QStringLiteral("wav")), late);
    try {
        co_return co_await platform::withTimeout(std::move(watched), kCallLimit);
    } catch (const platform::TimeoutError &) {
        *late = true;
        throw platform::TimeoutError(
            QStringLiteral("Recording path creation did not finish within %1 ms").arg(kCallLimit.count()).toStdString());
    }
}

QCoro::Task<void> RecordingCoordinator::startBackend(VoiceRecorderBackend::Ptr backend, RecorderConfig config,
                                                     QString path, platform::Millis limit)
{
    auto self = shared_from_this();
    auto late = std::make_shared<bool>(false);
    // A start that completes after the limit has its file deleted.
    auto watch = [](Ptr owner, QCoro::Task<void> started, QString file,
                    std::shared_ptr<bool> late) -> QCoro::Task<void> {
        // The error is held back until the late check has run, so a start that fails after the
        // limit has its file deleted too.
        std::exception_ptr failure;
        try {
            co_await std::move(started);
        } catch (...) {
            failure = std::current_exception();
        }
        if (*late)
            platform::runAndReport(recordingDeleteFile(owner->options_.fileStore, file));
        if (failure)
            std::rethrow_exception(failure);
    };
    QCoro::Task<void> watched = watch(self, backend->start(config, path), path, late);
    try {
        co_await platform::withTimeout(std::move(watched), limit);
    } catch (const platform::TimeoutError &) {
        *late = true;
        throw platform::TimeoutError(
            QStringLiteral("Recorder start did not finish within %1 ms").arg(limit.count()).toStdString());
    }
}

QCoro::Task<void> RecordingCoordinator::abortAttempt(VoiceRecorderBackend::Ptr backend, QString path)
{
    auto self = shared_from_this();
    try {
        co_await platform::withTimeout(backend->cancel(), kAttemptLimit);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        AudioLog::debugLazy(
            [&] { return QStringLiteral("Failed attempt cancellation failed: ") + describeError(failure); });
    }
    // Runs even if the cancel above failed or timed out, so the file of a failed attempt does not
    // stay behind.
    co_await deleteFile(path);
    // During the awaits a cancel may have cleared this field and a newer start may have stored its
    // own path. Comparing first keeps that newer path in place.
    if (activePath_ == path)
        activePath_.reset();
}

// ---------------------------------------------------------------- monitoring

void RecordingCoordinator::startMonitoring(quint64 generation, const VoiceRecorderBackend::Ptr &backend)
{
    // Old connections go first, so that one level reading is not counted twice. Peak and count
    // restart with each recording, and stopMonitoring leaves them alone because runStopChain still
    // reads them.
    stopMonitoring();
    amplitudePeak_.reset();
    amplitudeCount_ = 0;
    // The slot carries the generation of its recording, so a reading that arrives after a stop or
    // cancel is dropped. With this as context object, Qt ends the connection when the coordinator
    // is destroyed.
    amplitudeSubscription_ = connect(backend.get(), &VoiceRecorderBackend::levelMeasured, this,
                                     [this, generation](double currentDb, double maxDb) {
                                         recordAmplitude(generation, currentDb, maxDb);
                                     });
    errorSubscription_ = connect(backend.get(), &VoiceRecorderBackend::errorOccurred, this,
                                 [this, generation](const QString &message) { onRecorderError(generation, message); });
}

void RecordingCoordinator::stopMonitoring()
{
    disconnect(amplitudeSubscription_);
    disconnect(errorSubscription_);
}

void RecordingCoordinator::recordAmplitude(quint64 generation, double currentDb, double maxDb)
{
    if (!isCurrent(generation))
        return;
    // A pair of exact zeros is skipped, as 0 dB would remain the peak for the rest of the
    // recording. A reading of 0 with a maximum of -3 still counts.
    if (currentDb == 0.0 && maxDb == 0.0)
        return;
    // A NaN stored as the first peak would make each later comparison false and so block real
    // readings.
    if (!std::isfinite(currentDb))
        return;
    ++amplitudeCount_;
    if (!amplitudePeak_ || currentDb > *amplitudePeak_)
        amplitudePeak_ = currentDb;
}

void RecordingCoordinator::onRecorderError(quint64 generation, const QString &message)
{
    // Errors during start or stop are left to the awaiting coroutine, which sees its own call
    // fail.
    if (!isCurrent(generation) || value_.phase != VoiceRecordingPhase::recording)
        return;
    AudioLog::warning(QStringLiteral("Recorder failed while recording: ") + message);
    // A slot cannot await, so the failure handling runs detached.
    platform::runAndReport(
        failRecording(generation, std::make_exception_ptr(std::runtime_error(message.toStdString()))));
}

QCoro::Task<void> RecordingCoordinator::failRecording(quint64 generation, std::exception_ptr error)
{
    if (!isCurrent(generation))
        co_return;
    auto self = shared_from_this();
    // The cancel advances the generation once, hence the check for generation + 1: the error is
    // not shown if something newer has taken over meanwhile.
    co_await cancel().get();
    if (isCurrent(generation + 1))
        setValue(VoiceRecordingState::failure(error));
}

// ---------------------------------------------------------------- stop

QCoro::Task<std::optional<RecordedArtifact>> RecordingCoordinator::stop()
{
    if (disposed_ || value_.phase != VoiceRecordingPhase::recording)
        co_return std::nullopt;
    auto self = shared_from_this();
    // From here on, level readings and errors bound to the generation of the start are ignored.
    const quint64 generation = ++generation_;
    const VoiceRecordingOutputFormat format =
        activeSettings_ ? activeSettings_->outputFormat : VoiceRecordingOutputFormat::mp3;
    platform::Millis duration{0};
    // Measured before the recorder is asked to stop, so the time the stop takes is not counted. A
    // start at 10,000 ms and a stop at 12,500 ms give 2,500 ms; a negative difference becomes 0.
    if (activeSettings_ && activeSettings_->startMs) {
        const qint64 elapsed = platform::Clock::instance().monotonicMs() - *activeSettings_->startMs;
        duration = platform::Millis(std::max<qint64>(0, elapsed));
        activeSettings_->startMs.reset();
    }
    setValue(VoiceRecordingState::of(VoiceRecordingPhase::stopping));

    std::optional<QString> yielded;
    std::exception_ptr failure;
    try {
        stopMonitoring();
        // Whatever the stop yields after this stop lost its generation is deleted.
        auto watch = [](Ptr owner, QCoro::Task<std::optional<QString>> stopped,
                        quint64 generation) -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> path = co_await std::move(stopped);
            // This also covers a stop that timed out: the handling below calls cancel(), which
            // advances the generation, so a path that arrives later is deleted here.
            if (!owner->isCurrent(generation) && path && !path->isEmpty())
                platform::runAndReport(recordingDeleteFile(owner->options_.fileStore, *path));
            co_return path;
        };
        QCoro::Task<std::optional<QString>> watched = watch(self, backend_->stop(), generation);
        yielded = co_await recordingCallWithin(std::move(watched), kCallLimit, "Recorder stop");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Nothing to delete at this point: the watcher has already removed the yielded file, and
        // the superseding call took activePath_.
        if (!isCurrent(generation))
            co_return std::nullopt;
        // From here stop() and its chain own the files. A cancel() no longer finds a path, so the
        // chain has to delete its file whenever it sees that it was superseded.
        const std::optional<QString> active = std::exchange(activePath_, std::nullopt);
        // A recorder that yields no path ends in idle, not in a failure state; the caller just
        // gets no artifact.
        if (!yielded || yielded->isEmpty()) {
            activeSettings_.reset();
            setValue(VoiceRecordingState::of(VoiceRecordingPhase::idle));
            if (active)
                co_await deleteFile(*active);
            co_return std::nullopt;
        }
        try {
            // The recorder may have written to another path than the one it was given. The yielded
            // file counts, and the other is removed.
            if (active && *active != *yielded)
                co_await deleteFile(*active);
            std::optional<RecordedArtifact> artifact = co_await runStopChain(generation, *yielded, format, duration);
            co_return artifact;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Reached with a path when the chain threw. After a failed recorder stop there is none, and
    // cancel() deletes the file through activePath_, which is still set.
    if (yielded && !yielded->isEmpty())
        co_await deleteFile(*yielded);
    if (isCurrent(generation)) {
        co_await cancel().get();
        if (isCurrent(generation + 1))
            setValue(VoiceRecordingState::failure(failure));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<RecordedArtifact>> RecordingCoordinator::runStopChain(quint64 generation, QString file,
                                                                                VoiceRecordingOutputFormat format,
                                                                                platform::Millis duration)
{
    auto self = shared_from_this();
    // The order of the steps matters: the peak is measured on the normalised file, and the sample
    // rate is corrected before the encoder reads the WAV. After each step a lost generation means
    // deleting the file and returning nothing.
    const std::optional<double> gain = co_await normalizeCompletedRecording(file);
    if (!isCurrent(generation)) {
        co_await deleteFile(file);
        co_return std::nullopt;
    }
    auto measure = [file] { return recordingPeakOfFile(file); };
    std::optional<double> measuredPeak;
    // A failed measurement merely leaves the measured peak empty; the recording is still
    // delivered.
    try {
        measuredPeak = co_await platform::runOnWorker(std::move(measure));
    } catch (...) {
    }
    if (!isCurrent(generation)) {
        co_await deleteFile(file);
        co_return std::nullopt;
    }
    const std::optional<WavRateCorrection> correction = co_await correctWavSampleRate(file, duration);
    if (!isCurrent(generation)) {
        co_await deleteFile(file);
        co_return std::nullopt;
    }
    QString finalPath = file;
    if (format == VoiceRecordingOutputFormat::mp3) {
        // The encoder error waits until the WAV is deleted, since the WAV is no longer needed
        // whether encoding worked or not. stop() then turns the error into a failure state.
        std::exception_ptr encodeFailure;
        try {
            finalPath = co_await encodeMp3(file);
        } catch (...) {
            encodeFailure = std::current_exception();
        }
        co_await deleteFile(file);
        if (encodeFailure)
            std::rethrow_exception(encodeFailure);
    }
    if (!isCurrent(generation)) {
        co_await deleteFile(finalPath);
        co_return std::nullopt;
    }
    const AudioFileInfo info = co_await audioInfoOf(finalPath, correction, format);
    if (!isCurrent(generation)) {
        co_await deleteFile(finalPath);
        co_return std::nullopt;
    }

    const ActiveSettings settings = activeSettings_.value_or(ActiveSettings{});
    const std::optional<RecorderConfig> negotiated = backend_->effectiveConfig();
    RecordedArtifact artifact;
    artifact.path = finalPath;
    // The values read from the finished file win; the requested ones fill in where the file gave
    // none.
    artifact.sampleRate = info.sampleRate.value_or(settings.sampleRate);
    artifact.channels = info.channelCount.value_or(settings.channels);
    artifact.duration = duration;
    artifact.audioInfo = info;
    artifact.requestedSampleRate = settings.sampleRate;
    artifact.requestedChannels = settings.channels;
    if (negotiated) {
        artifact.negotiatedSampleRate = negotiated->sampleRate;
        artifact.negotiatedChannels = negotiated->channels;
    }
    // The live peak was taken before normalisation, so the gain is added to it. The measured peak
    // below comes from the normalised file and needs no such correction.
    artifact.peakDbfs = recordingNormalizedPeak(amplitudePeak_, gain);
    artifact.measuredPeakDbfs = measuredPeak;
    artifact.amplitudeSampleCount = amplitudeCount_;
    artifact.audioSource = settings.source;
    // The artifact is complete before idle is published, because a listener may start the next
    // recording right from that signal.
    activeSettings_.reset();
    setValue(VoiceRecordingState::of(VoiceRecordingPhase::idle));
    co_return artifact;
}

// Yields the applied gain, or none if the normaliser has no result, fails or exceeds the limit.
// None of these stops the chain.
QCoro::Task<std::optional<double>> RecordingCoordinator::normalizeCompletedRecording(QString path)
{
    auto self = shared_from_this();
    try {
        const std::optional<RecordingNormalizationResult> result =
            co_await platform::withTimeout(normalizer_.normalizeWav(path), kCallLimit);
        if (result)
            co_return result->gain;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WavRateCorrection>> RecordingCoordinator::correctWavSampleRate(QString path,
                                                                                       platform::Millis duration)
{
    auto self = shared_from_this();
    const std::optional<RecorderConfig> effective = backend_->effectiveConfig();
    const std::optional<int> requested =
        activeSettings_ ? std::optional<int>(activeSettings_->sampleRate) : std::nullopt;
    const std::optional<int> platformRate = effective ? std::optional<int>(effective->sampleRate) : std::nullopt;
    // The rate reported by the backend falls into one of three cases. 16,000 confirms the request;
    // another value, say 48,000, is passed on as the device rate; no report leaves both empty, and
    // correctFile has to manage with the file and the duration.
    const bool confirmed = platformRate && *platformRate == kRequestedSampleRate;
    const std::optional<int> deviceRate = platformRate && *platformRate != kRequestedSampleRate ? platformRate
                                                                                               : std::nullopt;
    try {
        const std::optional<WavRateCorrection> correction = co_await WavSampleRate::correctFile(
            path, confirmed, deviceRate, std::chrono::duration_cast<WavSampleRate::Duration>(duration));
        if (correction && correction->changed) {
            AudioLog::debugLazy([&] {
                return QStringLiteral("WAV sample rate corrected: ") + recordingOptionalText(requested)
                       + QStringLiteral(" → ") + QString::number(correction->sampleRate) + QStringLiteral(" Hz (")
                       + wavRateEvidenceName(correction->evidence) + QStringLiteral(")");
            });
        }
        co_return correction;
    } catch (...) {
        // A failed correction is logged and returns none, so the chain goes on and audioInfoOf
        // leaves the source of the rate as it was read.
        const std::exception_ptr failure = std::current_exception();
        AudioLog::debugLazy(
            [&] { return QStringLiteral("WAV sample rate correction failed: ") + describeError(failure); });
    }
    co_return std::nullopt;
}

QCoro::Task<QString> RecordingCoordinator::encodeMp3(QString wavPath)
{
    auto self = shared_from_this();
    const int bitRate = activeSettings_ ? activeSettings_->mp3BitRate : kMp3BitRate;
    // Bits per second are rounded to whole kilobits and held between 8 and 160: 24,000 gives 24,
    // 320,000 would give 160 and 4,000 would give 8.
    const int kbps = std::clamp(int(std::lround(bitRate / 1000.0)), 8, 160);
    const WavMp3Encoder encoder;
    QCoro::Task<QString> encoding = encoder.encode(wavPath, kbps);
    const QString mp3Path = co_await std::move(encoding);
    AudioLog::debugLazy([&] { return QStringLiteral("Recording transcoded to MP3: %1 kbps").arg(kbps); });
    co_return mp3Path;
}

QCoro::Task<AudioFileInfo> RecordingCoordinator::audioInfoOf(QString path, std::optional<WavRateCorrection> correction,
                                                             VoiceRecordingOutputFormat format)
{
    auto self = shared_from_this();
    AudioFileInfo info = co_await AudioFileInfo::read(path);
    // The evidence describes the WAV header, so it is applied only if the final file is still a
    // WAV; for an MP3 the source stays as read. Confirmed evidence changes nothing either.
    if (correction && info.container == AudioContainer::wav) {
        switch (correction->evidence) {
        case WavRateEvidence::device:
            info = info.copyWith(AudioInfoSource::device);
            break;
        case WavRateEvidence::estimated:
            info = info.copyWith(AudioInfoSource::estimated);
            break;
        case WavRateEvidence::unverified:
            info = info.copyWith(AudioInfoSource::unverified);
            break;
        case WavRateEvidence::confirmed:
            break;
        }
    }
    const std::optional<RecorderConfig> effective = backend_->effectiveConfig();
    const int requestedRate = activeSettings_ ? activeSettings_->sampleRate : kRequestedSampleRate;
    const int requestedChannels = activeSettings_ ? activeSettings_->channels : kRequestedChannels;
    // Fallbacks come from the backend's effective configuration if there is one, otherwise from
    // the request, and the source passed along says which. The 16 bits are offered for WAV only.
    info = info.withFallback(format == VoiceRecordingOutputFormat::wav ? std::optional<int>(16) : std::nullopt,
                             effective ? effective->channels : requestedChannels,
                             effective ? effective->sampleRate : requestedRate,
                             effective ? AudioInfoSource::device : AudioInfoSource::request);
    // Skips building the text when nobody receives the log.
    if (AudioLog::hasSink()) {
        const QString negotiated = effective ? QStringLiteral("%1Hz/%2ch").arg(effective->sampleRate).arg(effective->channels)
                                             : QStringLiteral("none");
        AudioLog::info(QStringLiteral("[recorder] audio info: requested=%1Hz/%2ch, negotiated=%3, actual=%4Hz/%5ch (%6)")
                           .arg(requestedRate)
                           .arg(requestedChannels)
                           .arg(negotiated, recordingOptionalText(info.sampleRate),
                                recordingOptionalText(info.channelCount), audioInfoSourceName(info.source)));
    }
    co_return info;
}

// ---------------------------------------------------------------- cancel, reset, dispose

platform::SharedFuture<void> RecordingCoordinator::cancel()
{
    // Must come before the phase check: runCancel publishes idle shortly before it clears
    // pendingCancel_, and a listener calling cancel() in that moment should still get the running
    // future.
    if (pendingCancel_)
        return *pendingCancel_;
    if (disposed_ || value_.phase == VoiceRecordingPhase::idle)
        return platform::SharedFuture<void>(completedSlot().wait());
    const quint64 generation = ++generation_;
    AudioSlot<void> done;
    platform::SharedFuture<void> future(done.wait());
    // Stored before setValue, so that a slot calling cancel() in response to the stopping state
    // joins this cancel and does not begin a second one.
    pendingCancel_ = future;
    setValue(VoiceRecordingState::of(VoiceRecordingPhase::stopping));
    // The replacement is in place at once, and the old recorder is retired in the background
    // without being shared with a later start.
    VoiceRecorderBackend::Ptr old = std::exchange(backend_, options_.backendFactory());
    std::optional<QString> path = std::exchange(activePath_, std::nullopt);
    activeSettings_.reset();
    // Runs detached, so the cleanup goes on even if the caller ignores the returned future.
    platform::runAndReport(runCancel(generation, std::move(old), std::move(path), done));
    return future;
}

QCoro::Task<void> RecordingCoordinator::runCancel(quint64 generation, VoiceRecorderBackend::Ptr old,
                                                  std::optional<QString> path, AudioSlot<void> done)
{
    auto self = shared_from_this();
    try {
        stopMonitoring();
        co_await cleanupRetiredRecorder(old);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        AudioLog::debugLazy([&] { return QStringLiteral("Recording cancellation failed: ") + describeError(failure); });
    }
    // The file is deleted after the recorder has been cancelled and disposed, or after that wait
    // has run out, so that it is normally closed by then.
    if (path)
        co_await deleteFile(*path);
    // After a dispose() or a newer operation the state is no longer this cancel's to set, but the
    // waiters below are still released.
    if (isCurrent(generation))
        setValue(VoiceRecordingState::of(VoiceRecordingPhase::idle));
    // Cleared before the waiters are released, so that one which resumes and calls cancel() again
    // gets a new cancel and not this finished one.
    pendingCancel_.reset();
    done.complete();
}

QCoro::Task<void> RecordingCoordinator::cleanupRetiredRecorder(VoiceRecorderBackend::Ptr old)
{
    try {
        // One limit covers cancel and dispose together. Errors are logged and not passed on, so a
        // recorder that hangs or fails cannot block a reset or cancel for good.
        co_await platform::withTimeout(recordingCancelAndDispose(old), kCallLimit);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        AudioLog::debugLazy(
            [&] { return QStringLiteral("Retired recorder cleanup failed: ") + describeError(failure); });
    }
}

QCoro::Task<void> RecordingCoordinator::discard(RecordedArtifact artifact)
{
    co_await recordingDeleteFile(options_.fileStore, artifact.path);
}

QCoro::Task<void> RecordingCoordinator::reset()
{
    if (disposed_)
        co_return;
    auto self = shared_from_this();
    if (value_.phase == VoiceRecordingPhase::idle) {
        // In idle no state change is published and the generation stays the same; the recorder
        // alone is exchanged. In other phases cancel() makes the exchange.
        VoiceRecorderBackend::Ptr old = std::exchange(backend_, options_.backendFactory());
        co_await cleanupRetiredRecorder(std::move(old));
    } else {
        co_await cancel().get();
    }
}

void RecordingCoordinator::dispose()
{
    if (disposed_)
        return;
    // Read before anything changes, as it decides whether the backend needs a cancel before it is
    // disposed.
    const bool wasActive = value_.phase != VoiceRecordingPhase::idle;
    // Set before the cleanup starts: from now on isCurrent() is false for any generation, so
    // suspended coroutines give up when they resume.
    disposed_ = true;
    ++generation_;
    stopMonitoring();
    std::optional<QString> path = std::exchange(activePath_, std::nullopt);
    activeSettings_.reset();
    // Passes the backend and store along and not this object, so the owner may drop the
    // coordinator right after the call.
    platform::runAndReport(recordingDisposeResources(backend_, options_.fileStore, std::move(path), wasActive));
    disconnect(this, &RecordingCoordinator::valueChanged, nullptr, nullptr);
}

QCoro::Task<void> RecordingCoordinator::deleteFile(QString path)
{
    // Not a coroutine itself: it hands on the task of the free function, which holds its own
    // reference to the store and does not use this object after the call.
    return recordingDeleteFile(options_.fileStore, std::move(path));
}

} // namespace movra::vanto_audio

#include "moc_recording_coordinator.cpp"
