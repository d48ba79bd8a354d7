#pragma once

// Loudness repair of 16-bit WAV recordings
// (vanto_audio/src/wav/wav_recording_normalizer.h).
// `WavRecordingNormalizer{0.82, 6.0}` raises a quiet recording towards the
// target peak (26869 of 32767) with a gain of at most the maximum:
// `normalizeBytes(bytes)` changes the samples in place, `normalizeWav(path)`
// reads the file, does the same on a worker and writes it back atomically.
// Both give the applied gain, or none when nothing was changed (not a 16-bit
// PCM WAV, silence, already loud enough, gain of 1.01 or less).
// `peakDecibelsOfWavBytes(bytes)` gives the peak in dBFS (-160.0 for silence).

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace movra::vanto_audio {

struct RecordingNormalizationResult
{
    double gain = 1.0; // above 1.01
    bool operator==(const RecordingNormalizationResult &) const = default;
};

class WavRecordingNormalizer
{
public:
    // targetPeak is a fraction of full scale (clamped to 0.01..1.0).
    explicit WavRecordingNormalizer(double targetPeak = 0.82, double maxGain = 6.0)
        : targetPeak_(targetPeak), maxGain_(maxGain)
    {}

    double targetPeak() const { return targetPeak_; }
    double maxGain() const { return maxGain_; }

    // None when the file is missing or nothing was changed (the file is then
    // untouched). Throws WavFileError when it cannot be read or written.
    QCoro::Task<std::optional<RecordingNormalizationResult>> normalizeWav(QString path) const;
    std::optional<RecordingNormalizationResult> normalizeBytes(QByteArray &bytes) const;

    // Peak of a 16-bit PCM WAV in dBFS; none without a "data" body of at
    // least one sample.
    static std::optional<double> peakDecibelsOfWavBytes(QByteArrayView bytes);

private:
    double targetPeak_;
    double maxGain_;
};

} // namespace movra::vanto_audio
