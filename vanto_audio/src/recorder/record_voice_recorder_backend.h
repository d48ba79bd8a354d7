#pragma once

// The recorder backend over QAudioSource: 16-bit PCM in push mode into a
// RecordingWavSink (a WAV file whose header sizes stop fills in), level
// readings every 200 ms from the samples, and errors from the source's
// state changes. The format the source applied is the effective
// configuration from the start on, so that the coordinator trusts the
// header it wrote.
//
//   auto backend = std::make_shared<RecordVoiceRecorderBackend>();
//   co_await backend->start(RecorderConfig{}, path);   // throws without a microphone

#include "vanto_audio/src/recording/recorder_backend.h"

#include <functional>
#include <memory>

class QAudioDevice;
class QAudioSource;

namespace movra::vanto_audio {

class RecordingWavSink;

class RecordVoiceRecorderBackend final : public VoiceRecorderBackend
{
    Q_OBJECT

public:
    // The input to record when the configuration names no device; none for
    // the system's default input.
    using InputDeviceLookup = std::function<QAudioDevice()>;

    RecordVoiceRecorderBackend();
    explicit RecordVoiceRecorderBackend(InputDeviceLookup defaultInput);
    ~RecordVoiceRecorderBackend() override;

    QCoro::Task<void> prepare() override;
    // Throws std::runtime_error when there is no input device, the file
    // cannot be written or the source does not open; nothing is left running.
    QCoro::Task<void> start(RecorderConfig config, QString path) override;
    QCoro::Task<bool> isRecording() override;
    // Throws when the file's header could not be completed.
    QCoro::Task<std::optional<QString>> stop() override;
    // Stops and deletes the file.
    QCoro::Task<void> cancel() override;
    // Stops and keeps the file.
    QCoro::Task<void> dispose() override;

    std::optional<RecorderConfig> effectiveConfig() const override;

private:
    bool recording() const;
    QAudioDevice inputFor(const RecorderConfig &config) const;
    void onSourceStateChanged();
    void scheduleLevelReading();
    void readLevel();
    void reportError(const QString &message);
    // Stops the source and the level readings; the sink stays.
    void haltSource();
    void stopLevelReadings();

    InputDeviceLookup defaultInput_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<RecordingWavSink> sink_;
    std::optional<RecorderConfig> effective_;
    quint64 levelTimer_ = 0;
    double maxLevelDb_ = -160.0;
    bool errorReported_ = false;
};

} // namespace movra::vanto_audio
