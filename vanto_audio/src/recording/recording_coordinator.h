#pragma once

// The one owner of the microphone. It records 16 kHz mono WAV through the
// current recorder backend into a temporary file, enforces the start
// deadline, watches the input level and recorder errors, and on stop turns
// the file into a RecordedArtifact: normalised, its sample rate checked,
// MP3-encoded unless WAV was asked for. Its state is a value with a change
// signal. Stale continuations are dropped by a generation counter that
// start, stop, cancel and dispose advance. UI thread only; the byte work of
// the stop chain runs on workers.
//
//   auto coordinator = RecordingCoordinator::create({});  // the microphone
//   if (co_await coordinator->start("word", VoiceRecordingOutputFormat::mp3)
//       == VoiceRecordingStartResult::started)
//       std::optional<RecordedArtifact> done = co_await coordinator->stop();
//   co_await coordinator->cancel().get();         // single-flight

#include "platform/async/clock.h"
#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_audio/src/recording/recorded_artifact.h"
#include "vanto_audio/src/recording/recorder_backend.h"
#include "vanto_audio/src/recording/voice_recording_file_store.h"
#include "vanto_audio/src/recording/voice_recording_state.h"
#include "vanto_audio/src/wav/wav_recording_normalizer.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

struct WavRateCorrection;

class RecordingCoordinator : public QObject, public std::enable_shared_from_this<RecordingCoordinator>
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<RecordingCoordinator>;

    struct Options
    {
        // Makes the first backend and each replacement after a cancel or
        // reset. Default: a RecordVoiceRecorderBackend.
        VoiceRecorderBackend::Factory backendFactory;
        // Default: a TemporaryVoiceRecordingFileStore.
        VoiceRecordingFileStore::Ptr fileStore;
    };

    static constexpr platform::Millis kStartDeadline{5'000};
    static constexpr platform::Millis kAttemptLimit{2'000};
    // Preparation, path creation, stop, normalisation, deletes, retiring.
    static constexpr platform::Millis kCallLimit{5'000};
    static constexpr int kRequestedSampleRate = 16'000;
    static constexpr int kRequestedChannels = 1;
    static constexpr int kMp3BitRate = 24'000;

    static Ptr create(Options options);
    ~RecordingCoordinator() override;

    const VoiceRecordingState &value() const { return value_; }
    bool isDisposed() const { return disposed_; }
    const VoiceRecorderBackend::Ptr &backend() const { return backend_; }

    QCoro::Task<VoiceRecordingStartResult> start(QString filePrefix, VoiceRecordingOutputFormat format);
    // None when not recording, superseded, or the recording was lost.
    QCoro::Task<std::optional<RecordedArtifact>> stop();
    // Drops the recording and its file; while one runs, the same future.
    platform::SharedFuture<void> cancel();
    // Deletes the artifact's file.
    QCoro::Task<void> discard(RecordedArtifact artifact);
    // Renews the recorder (cancelling a running recording).
    QCoro::Task<void> reset();
    // Idempotent; afterwards the value no longer changes.
    void dispose();

signals:
    void valueChanged(const movra::vanto_audio::VoiceRecordingState &state);

private:
    struct Private
    {
    };

public:
    RecordingCoordinator(Private, Options options);

private:
    // What the running recording was started with.
    struct ActiveSettings
    {
        QString path;
        RecorderEncoder encoder = RecorderEncoder::wav;
        VoiceRecordingOutputFormat outputFormat = VoiceRecordingOutputFormat::mp3;
        int sampleRate = kRequestedSampleRate;
        int channels = kRequestedChannels;
        int mp3BitRate = kMp3BitRate;
        std::optional<qint64> startMs;
        std::optional<AndroidAudioSource> source;
        bool usedFallbackSource = false;
    };

    void setValue(VoiceRecordingState state);
    bool isCurrent(quint64 generation) const { return !disposed_ && generation_ == generation; }
    void startMonitoring(quint64 generation, const VoiceRecorderBackend::Ptr &backend);
    void stopMonitoring();
    void recordAmplitude(quint64 generation, double currentDb, double maxDb);
    void onRecorderError(quint64 generation, const QString &message);

    QCoro::Task<QString> createAttemptPath(QString prefix);
    QCoro::Task<void> startBackend(VoiceRecorderBackend::Ptr backend, RecorderConfig config, QString path,
                                   platform::Millis limit);
    QCoro::Task<void> abortAttempt(VoiceRecorderBackend::Ptr backend, QString path);
    QCoro::Task<void> failRecording(quint64 generation, std::exception_ptr error);
    QCoro::Task<void> runCancel(quint64 generation, VoiceRecorderBackend::Ptr old, std::optional<QString> path,
                                AudioSlot<void> done);
    static QCoro::Task<void> cleanupRetiredRecorder(VoiceRecorderBackend::Ptr old);
    QCoro::Task<void> disposeResources(bool wasActive);
    QCoro::Task<void> deleteFile(QString path);

    QCoro::Task<std::optional<RecordedArtifact>> runStopChain(quint64 generation, QString yielded,
                                                              VoiceRecordingOutputFormat format,
                                                              platform::Millis duration);
    QCoro::Task<std::optional<double>> normalizeCompletedRecording(QString path);
    QCoro::Task<std::optional<WavRateCorrection>> correctWavSampleRate(QString path, platform::Millis duration);
    QCoro::Task<QString> encodeMp3(QString wavPath);
    QCoro::Task<AudioFileInfo> audioInfoOf(QString path, std::optional<WavRateCorrection> correction,
                                           VoiceRecordingOutputFormat format);

    Options options_;
    VoiceRecorderBackend::Ptr backend_;
    WavRecordingNormalizer normalizer_{0.82, 6.0};
    std::optional<platform::SharedFuture<void>> pendingCancel_;
    quint64 generation_ = 0;
    bool disposed_ = false;
    std::optional<QString> activePath_;
    std::optional<ActiveSettings> activeSettings_;
    QMetaObject::Connection amplitudeSubscription_;
    QMetaObject::Connection errorSubscription_;
    std::optional<double> amplitudePeak_;
    int amplitudeCount_ = 0;
    VoiceRecordingState value_;
};

} // namespace movra::vanto_audio
