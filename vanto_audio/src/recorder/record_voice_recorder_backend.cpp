/*
 * Records from an audio input by letting a QAudioSource push its samples into a RecordingWavSink.
 * start() checks the device, the format, the file and the source in that order and stores the
 * source and sink as members only once all of them work. From then on a single-shot timer that
 * rearms itself reads the sink's peak, while source state changes are watched for errors. stop(),
 * cancel(), dispose() and the destructor all halt the source before they touch the sink, because
 * the source writes through a raw pointer to it.
 */
#include "vanto_audio/src/recorder/record_voice_recorder_backend.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recorder/recording_wav_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace movra::vanto_audio {

namespace {

constexpr platform::Millis kRecorderLevelInterval{200};

const char *audioSourceErrorName(QAudio::Error error)
{
    switch (error) {
    case QAudio::NoError: return "NoError";
    case QAudio::OpenError: return "OpenError";
    case QAudio::IOError: return "IOError";
    case QAudio::UnderrunError: return "UnderrunError";
    case QAudio::FatalError: return "FatalError";
    }
    return "unknown error";
}

[[noreturn]] void failRecorderStart(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// Tries the requested rate and channels first, then the device's preference forced to 16 bits,
// since the sink writes and measures only 16-bit samples. If 16000 Hz mono is refused and the
// device prefers 48000 Hz stereo float, the result is 48000 Hz stereo Int16, provided that is
// supported.
QAudioFormat recorderFormatFor(const RecorderConfig &config, const QAudioDevice &device)
{
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format))
        return format;
    // The device's own rate and channels, still 16-bit.
    QAudioFormat preferred = device.preferredFormat();
    preferred.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(preferred))
        failRecorderStart(QStringLiteral("Audio input %1 records no 16-bit PCM").arg(device.description()));
    return preferred;
}

} // namespace

RecordVoiceRecorderBackend::RecordVoiceRecorderBackend()
    : RecordVoiceRecorderBackend(InputDeviceLookup())
{
}

RecordVoiceRecorderBackend::RecordVoiceRecorderBackend(InputDeviceLookup defaultInput)
    : defaultInput_(defaultInput ? std::move(defaultInput) : InputDeviceLookup(&QMediaDevices::defaultAudioInput))
{
}

RecordVoiceRecorderBackend::~RecordVoiceRecorderBackend()
{
    // Must come first: sink_ is declared after source_ and so is destroyed before it, which would
    // leave a running source writing into a dead sink.
    haltSource();
    if (sink_)
        sink_->finish();
}

QCoro::Task<void> RecordVoiceRecorderBackend::prepare()
{
    effective_.reset();
    co_return;
}

QAudioDevice RecordVoiceRecorderBackend::inputFor(const RecorderConfig &config) const
{
    if (!config.device)
        return defaultInput_();
    const QByteArray id = config.device->toUtf8();
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    const auto found = std::find_if(inputs.begin(), inputs.end(), [&](const QAudioDevice &d) { return d.id() == id; });
    // A named device that is not present gives a null device, which start() turns into an
    // exception; it does not fall back to the default input.
    return found != inputs.end() ? *found : QAudioDevice();
}

QCoro::Task<void> RecordVoiceRecorderBackend::start(RecorderConfig config, QString path)
{
    effective_.reset();
    haltSource();
    // A recording still open from an earlier start is completed, not deleted, so its file keeps a
    // header with real sizes.
    if (sink_) {
        sink_->finish();
        sink_.reset();
    }

    const QAudioDevice device = inputFor(config);
    if (device.isNull())
        failRecorderStart(QStringLiteral("No audio input device"));
    const QAudioFormat format = recorderFormatFor(config, device);

    // Source and sink stay local until the source runs, so a throw below leaves the members empty.
    // The source is declared later and therefore destroyed first, before the sink it writes to.
    auto sink = std::make_unique<RecordingWavSink>(path, format.sampleRate(), format.channelCount());
    if (!sink->begin())
        failRecorderStart(QStringLiteral("Cannot write recording file %1: %2").arg(path, sink->errorString()));

    auto source = std::make_unique<QAudioSource>(device, format);
    source->start(sink.get());
    // This overload of start() returns nothing, so failure shows only in the error and the state.
    if (source->error() != QAudio::NoError || source->state() == QAudio::StoppedState) {
        const QString reason = QString::fromLatin1(audioSourceErrorName(source->error()));
        source->stop();
        // Closes the file but leaves it on disk with zero sizes in its header.
        sink->abandon();
        failRecorderStart(QStringLiteral("Audio input %1 did not start: %2").arg(device.description(), reason));
    }

    source_ = std::move(source);
    sink_ = std::move(sink);
    // Error flag and maximum level belong to one recording. Level 0 maps to -160 dBFS, the lowest
    // value, so the first reading sets the maximum.
    errorReported_ = false;
    maxLevelDb_ = RecordingWavSink::levelDbfs(0);
    // Connected only after the start succeeded: a failed start is reported by its exception alone,
    // not by errorOccurred as well.
    connect(source_.get(), &QAudioSource::stateChanged, this, &RecordVoiceRecorderBackend::onSourceStateChanged);

    const QAudioFormat applied = source_->format();
    // Fields other than rate and channels are copied from the request unchanged.
    RecorderConfig effective = config;
    effective.sampleRate = applied.sampleRate();
    effective.channels = applied.channelCount();
    if (effective.sampleRate != config.sampleRate || effective.channels != config.channels)
        AudioLog::info(QStringLiteral("[recorder] platform rewrote config: %1Hz/%2ch")
                           .arg(effective.sampleRate)
                           .arg(effective.channels));
    effective_ = std::move(effective);
    scheduleLevelReading();
    co_return;
}

bool RecordVoiceRecorderBackend::recording() const
{
    // Only the active state counts, so an idle or suspended source reads as not recording, as does
    // a sink whose write has failed.
    return source_ && source_->state() == QAudio::ActiveState && source_->error() == QAudio::NoError &&
           !(sink_ && sink_->hasFailed());
}

QCoro::Task<bool> RecordVoiceRecorderBackend::isRecording()
{
    co_return recording();
}

QCoro::Task<std::optional<QString>> RecordVoiceRecorderBackend::stop()
{
    // Nothing was started, or an earlier stop(), cancel() or dispose() already took the sink.
    // Unlike those last two, stop() keeps effective_, so the applied configuration can still be
    // read afterwards.
    if (!sink_)
        co_return std::nullopt;
    haltSource();
    std::unique_ptr<RecordingWavSink> sink = std::move(sink_);
    if (!sink->finish())
        throw std::runtime_error(
            QStringLiteral("Recording file %1 was not completed: %2").arg(sink->path(), sink->errorString()).toStdString());
    co_return sink->path();
}

QCoro::Task<void> RecordVoiceRecorderBackend::cancel()
{
    effective_.reset();
    haltSource();
    if (std::unique_ptr<RecordingWavSink> sink = std::move(sink_)) {
        sink->abandon();
        // The sink has closed the file by now, so the removal works on a file no longer in use.
        QFile::remove(sink->path());
    }
    co_return;
}

QCoro::Task<void> RecordVoiceRecorderBackend::dispose()
{
    effective_.reset();
    haltSource();
    if (std::unique_ptr<RecordingWavSink> sink = std::move(sink_))
        sink->finish();
    co_return;
}

std::optional<RecorderConfig> RecordVoiceRecorderBackend::effectiveConfig() const
{
    return effective_;
}

void RecordVoiceRecorderBackend::onSourceStateChanged()
{
    if (source_ && source_->error() != QAudio::NoError)
        reportError(QStringLiteral("Audio input failed: %1").arg(QLatin1String(audioSourceErrorName(source_->error()))));
}

void RecordVoiceRecorderBackend::reportError(const QString &message)
{
    // A failed write and a source state change can both lead here; only the first error of a
    // recording is emitted.
    if (errorReported_)
        return;
    errorReported_ = true;
    emit errorOccurred(message);
}

void RecordVoiceRecorderBackend::scheduleLevelReading()
{
    // The timer's callback may run after the backend is gone; the QPointer is then null and
    // nothing happens.
    QPointer<RecordVoiceRecorderBackend> self(this);
    levelTimer_ = platform::Clock::instance().startTimer(kRecorderLevelInterval, [self] {
        if (self) {
            // Cleared before readLevel, which may store a new timer id; a spent id must not stay
            // behind for stopLevelReadings.
            self->levelTimer_ = 0;
            self->readLevel();
        }
    });
}

void RecordVoiceRecorderBackend::readLevel()
{
    if (!source_ || !sink_)
        return;
    if (sink_->hasFailed()) {
        reportError(QStringLiteral("Recording file write failed: %1").arg(sink_->errorString()));
        // Returns without rearming the timer, so level readings end with the first failed write.
        return;
    }
    const double current = RecordingWavSink::levelDbfs(sink_->takePeak());
    maxLevelDb_ = std::max(maxLevelDb_, current);
    // Rearmed before the signal: a slot that stops the recording then also cancels this timer. In
    // the other order the timer would start again after the halt.
    scheduleLevelReading();
    emit levelMeasured(current, maxLevelDb_);
}

void RecordVoiceRecorderBackend::stopLevelReadings()
{
    if (levelTimer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(levelTimer_, 0));
}

void RecordVoiceRecorderBackend::haltSource()
{
    stopLevelReadings();
    if (std::unique_ptr<QAudioSource> source = std::move(source_)) {
        // Detached before stopping, so the state change that stop() causes is not taken for an
        // event of the recording.
        source->disconnect(this);
        source->stop();
    }
}

} // namespace movra::vanto_audio

#include "moc_record_voice_recorder_backend.cpp"
