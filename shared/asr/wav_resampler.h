#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace movra::shared {

// Converts 16-bit PCM WAV to 16 kHz mono 16-bit PCM WAV: channels are
// averaged, higher rates area-averaged, lower rates linearly interpolated.
class WavResampler
{
public:
    static constexpr int kTargetRate = 16000;

    WavResampler() = delete;

    // The new WAV file; none when the bytes are not 16-bit PCM WAV with 1 to
    // 8 channels and a rate, hold no frames, or are already 16 kHz mono.
    // Never throws on odd input.
    static std::optional<QByteArray> to16kMono(QByteArrayView wav);

    // The resampling step on mono frames at `rate`.
    static std::vector<double> resample(const std::vector<double> &frames, int rate);
    // A 44-byte header and the samples, rounded half away from zero and clamped.
    static QByteArray writeWav(const std::vector<double> &samples);
};

} // namespace movra::shared
