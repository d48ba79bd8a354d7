#pragma once

// The seam between the recording coordinator and the microphone: one
// recorder instance. The coordinator owns the current backend through a
// shared pointer, makes a fresh one from a Factory after a cancel or reset,
// and drives it on the UI thread:
//
//   co_await backend->prepare();
//   co_await backend->start(RecorderConfig{}, path);    // writes a WAV file
//   if (co_await backend->isRecording()) ...           // levels, errors flow
//   std::optional<QString> written = co_await backend->stop();
//   co_await backend->dispose();                       // or cancel() first
//
// Level readings (about every 200 ms, dBFS) and recorder errors arrive as Qt
// signals on the UI thread. Any call may throw; the coordinator limits each
// wait itself, so a call may also take long or never complete.

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

enum class RecorderEncoder { wav };

// Android recording sources, as the platform names them.
enum class AndroidAudioSource { defaultSource, mic, camcorder, voiceRecognition, voiceCommunication, unprocessed };

enum class AndroidAudioManagerMode { normal, ringtone, inCall, inCommunication };

// Settings only the Android recorder reads; kept as data elsewhere.
struct AndroidRecorderSettings
{
    AndroidAudioSource audioSource = AndroidAudioSource::camcorder;
    bool useLegacy = false;
    bool muteAudio = false;
    bool manageBluetooth = false;
    bool speakerphone = false;
    AndroidAudioManagerMode audioManagerMode = AndroidAudioManagerMode::normal;

    bool operator==(const AndroidRecorderSettings &) const = default;
};

// Settings only the iOS recorder reads; kept as data elsewhere.
struct IosRecorderSettings
{
    bool defaultToSpeaker = true;
    bool allowBluetooth = true;
    bool manageAudioSession = false;

    bool operator==(const IosRecorderSettings &) const = default;
};

// What every start passes: 16-bit PCM WAV, 16 kHz, mono, default device.
struct RecorderConfig
{
    RecorderEncoder encoder = RecorderEncoder::wav;
    int bitRate = 128'000; // not used by the WAV encoder
    int sampleRate = 16'000;
    int channels = 1;
    bool autoGain = true;
    bool echoCancel = false;
    bool noiseSuppress = false;
    std::optional<QString> device; // none: the default input device
    bool pauseOnInterruption = true;
    AndroidRecorderSettings android;
    IosRecorderSettings ios;

    bool operator==(const RecorderConfig &) const = default;
};

class VoiceRecorderBackend : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<VoiceRecorderBackend>;
    using Factory = std::function<Ptr()>;

    ~VoiceRecorderBackend() override = default;

    // Readies the recorder; forgets the effective configuration.
    virtual QCoro::Task<void> prepare() = 0;
    // Starts recording into `path`; forgets the effective configuration.
    virtual QCoro::Task<void> start(RecorderConfig config, QString path) = 0;
    // True while recording without an error.
    virtual QCoro::Task<bool> isRecording() = 0;
    // Ends the recording; the path of the written file, or none.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Drops the recording; forgets the effective configuration.
    virtual QCoro::Task<void> cancel() = 0;
    // Releases the recorder; forgets the effective configuration.
    virtual QCoro::Task<void> dispose() = 0;

    // The configuration the platform reports it applied to the running
    // recording, when it reported one.
    virtual std::optional<RecorderConfig> effectiveConfig() const = 0;

signals:
    // One level reading: current and maximum level in dBFS.
    void levelMeasured(double currentDb, double maxDb);
    // The recorder failed; ordinary state changes are not reported.
    void errorOccurred(const QString &message);
};

} // namespace movra::vanto_audio
